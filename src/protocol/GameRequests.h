#pragma once
// The client's requests while a game runs. Every scalar goes out as a JSON string. The members
// are optional so that the server can tell a malformed request (none) from a value; the client
// always sets them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "core/EAction.h"
#include "core/JailSolution.h"
#include "core/PacketNames.h"
#include "core/UserAction.h"
#include "protocol/BuildingLevels.h"
#include "protocol/Wire.h"

namespace Velmor::Protocol {

// "req_order_dice": roll the ordering dice.
struct OrderDiceRequest {
    static constexpr std::string_view CMD = PacketNames::ReqOrderDice;
    static constexpr Style STYLE = Style::Request;
    static constexpr auto Fields() { return std::tuple{}; }
};

// "req_turn_dice": roll the turn's dice.
struct TurnDiceRequest {
    static constexpr std::string_view CMD = PacketNames::ReqTurnDice;
    static constexpr Style STYLE = Style::Request;
    static constexpr auto Fields() { return std::tuple{}; }
};

// "noti_action_end": something the client played has finished (the code of what finished).
struct ActionEndNotice {
    static constexpr std::string_view CMD = PacketNames::NotiActionEnd;
    static constexpr Style STYLE = Style::Request;
    std::optional<EAction> code;
    static constexpr auto Fields() { return std::tuple{Member("EAction", &ActionEndNotice::code)}; }
};

// The requests that name a tile, and those that name a tile with a decision on it.
template <const std::string_view& Cmd>
struct TileRequest {
    static constexpr std::string_view CMD = Cmd;
    static constexpr Style STYLE = Style::Request;
    std::optional<std::string> landid;
    static constexpr auto Fields() { return std::tuple{Member("landid", &TileRequest::landid, JSON_STRING)}; }
};
template <const std::string_view& Cmd>
struct TileDecisionRequest {
    static constexpr std::string_view CMD = Cmd;
    static constexpr Style STYLE = Style::Request;
    std::optional<std::string> landid;
    std::optional<UserAction> action;
    static constexpr auto Fields() {
        return std::tuple{Member("landid", &TileDecisionRequest::landid, JSON_STRING), Member("action", &TileDecisionRequest::action)};
    }
};

// "req_olympic": the chosen host tile; OK when a tile was picked.
using OlympicRequest = TileDecisionRequest<PacketNames::ReqOlympic>;
// "req_world_tour": the destination.
using WorldTourRequest = TileRequest<PacketNames::ReqWorldTour>;
// "req_select_auction_land": the land to auction.
using AuctionLandRequest = TileRequest<PacketNames::ReqSelectAuctionLand>;

// "req_jail": the way out of the desert island (spelled so): 1 dice, 2 pay, 3 card.
struct JailRequest {
    static constexpr std::string_view CMD = PacketNames::ReqJail;
    static constexpr Style STYLE = Style::Request;
    std::optional<JailSolution> choise;
    static constexpr auto Fields() { return std::tuple{Member("choise", &JailRequest::choise)}; }
};

// "req_buy_land": the levels to buy on the offered tile ("[]" for none).
struct BuyLandRequest {
    static constexpr std::string_view CMD = PacketNames::ReqBuyLand;
    static constexpr Style STYLE = Style::Request;
    BuildingLevels buildinglevel;
    std::optional<std::string> landid;
    static constexpr auto Fields() {
        return std::tuple{Member("buildinglevel", &BuyLandRequest::buildinglevel), Member("landid", &BuyLandRequest::landid, JSON_STRING)};
    }
};

// "noti_buy_land_end": a purchase has been shown (nothing sends it today).
struct BuyLandEndNotice {
    static constexpr std::string_view CMD = PacketNames::NotiBuyLandEnd;
    static constexpr Style STYLE = Style::Request;
    static constexpr auto Fields() { return std::tuple{}; }
};

// "req_takeover": OK to take the offered tile over, Cancel to decline.
using TakeoverRequest = TileDecisionRequest<PacketNames::ReqTakeOver>;

// The requests that carry one decision and nothing else.
template <const std::string_view& Cmd>
struct DecisionRequest {
    static constexpr std::string_view CMD = Cmd;
    static constexpr Style STYLE = Style::Request;
    std::optional<UserAction> action;
    static constexpr auto Fields() { return std::tuple{Member("action", &DecisionRequest::action)}; }
};

// "req_using_card": OK to use the held card on the toll, Cancel not to.
using UseCardRequest = DecisionRequest<PacketNames::ReqUsingCard>;
// "req_collect_card": OK to keep the drawn card, Cancel to drop it, UsePassiveCard to use it now.
using CollectCardRequest = DecisionRequest<PacketNames::ReqCollectCard>;
// "req_auction": OK, GiveUp, UpPrice or DownPrice.
using AuctionRequest = DecisionRequest<PacketNames::ReqAuction>;
// "req_lackofmarble": Loan, Sell or Bankrupt.
using ShortfallRequest = DecisionRequest<PacketNames::ReqLackOfMarble>;

}  // namespace Velmor::Protocol
