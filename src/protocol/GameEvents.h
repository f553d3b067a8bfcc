#pragma once
// The server's messages while a game runs: the ordering, turns and dice, the action envelope
// (its payloads are in ActionPayloads.h), the desert island, the world tour, purchases,
// takeovers, olympics and the auction. Every one carries "result" (1) last, which the client's
// records do not read. Toll multipliers are floats, as the client reads them; the server computes
// them in double precision, but they are products of powers of two and so exact in a float.
#include <boost/json/value.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Action.h"
#include "core/ActionTarget.h"
#include "core/CardCode.h"
#include "core/JailSolution.h"
#include "core/PacketNames.h"
#include "core/UserAction.h"
#include "protocol/CodeText.h"
#include "protocol/Wire.h"

namespace Velmor::Protocol {

// --- ordering ------------------------------------------------------------------------------------

// "bct_ordering_start": the ordering dice begin.
struct OrderingStart {
    static constexpr std::string_view CMD = PacketNames::OrderStart;
    std::int32_t result = 1;
    static constexpr auto Fields() { return std::tuple{Member("result", &OrderingStart::result)}; }
};

// "ack_order_dice": one player's ordering roll (two dice).
struct OrderDiceRoll {
    static constexpr std::string_view CMD = PacketNames::AckOrderDice;
    std::array<std::int32_t, 2> dice{};   // a missing die reads as 0
    std::string owner;
    std::int32_t result = 1;
    static constexpr auto Fields() {
        return std::tuple{Member("dice", &OrderDiceRoll::dice), Member("owner", &OrderDiceRoll::owner),
                          Member("result", &OrderDiceRoll::result)};
    }
};

// The places of the order of play, "0" first; a game of fewer players sends fewer places.
struct OrderPlaces {
    std::optional<std::string> first;
    std::optional<std::string> second;
    std::optional<std::string> third;
    std::optional<std::string> fourth;
    static constexpr auto Fields() {
        return std::tuple{Member("0", &OrderPlaces::first), Member("1", &OrderPlaces::second),
                          Member("2", &OrderPlaces::third), Member("3", &OrderPlaces::fourth)};
    }
};

// "bct_order_list": the order of play.
struct OrderList {
    static constexpr std::string_view CMD = PacketNames::OrderList;
    OrderPlaces order_list;
    std::int32_t result = 1;
    static constexpr auto Fields() {
        return std::tuple{Member("order_list", &OrderList::order_list), Member("result", &OrderList::result)};
    }
};

// --- turns -----------------------------------------------------------------------------------------

// "bct_turn": whose turn it is; DoubleTurn when the same player plays again after a double.
struct TurnStart {
    static constexpr std::string_view CMD = PacketNames::Turn;
    std::string turn_owner;
    bool DoubleTurn = false;
    std::int32_t result = 1;
    static constexpr auto Fields() {
        return std::tuple{Member("turn_owner", &TurnStart::turn_owner), Member("DoubleTurn", &TurnStart::DoubleTurn),
                          Member("result", &TurnStart::result)};
    }
};

// "bct_turn_dice": the turn's two dice.
struct TurnDice {
    static constexpr std::string_view CMD = PacketNames::AckTurnDice;
    std::array<std::int32_t, 2> dice{};   // a missing die reads as 0
    std::int32_t result = 1;
    static constexpr auto Fields() { return std::tuple{Member("dice", &TurnDice::dice), Member("result", &TurnDice::result)}; }
};

// The envelope of "bct_action" without its payload: what a receiver reads before it knows the
// payload's type. An action that is missing or no whole number is none.
struct ActionHeader {
    std::string owner;  // the owner of the turn the action belongs to
    std::optional<Action> action;
    ActionTarget target{};
    static constexpr auto Fields() {
        return std::tuple{Member("owner", &ActionHeader::owner), Member("action", &ActionHeader::action),
                          Member("target", &ActionHeader::target)};
    }
};

// "bct_action": one step of the server's sequence. `arg` is the payload of the action's kind
// (ActionPayload.h maps each kind to its struct); it is an object, empty for the kinds without one.
struct ActionEvent : ActionHeader {
    static constexpr std::string_view CMD = PacketNames::PlayerAction;
    boost::json::value arg;
    std::int32_t result = 1;
    static constexpr auto Fields() {
        return std::tuple_cat(ActionHeader::Fields(),
                              std::tuple{Member("arg", &ActionEvent::arg), Member("result", &ActionEvent::result)});
    }
};

// --- the desert island -------------------------------------------------------------------------------

// The ways out of the desert island offered to the turn's owner.
struct JailOptions {
    std::string dice;                            // a text shown on the dice choice (the attempts left)
    std::int64_t marble = 0;                     // the price of leaving by paying
    std::optional<CodeText<CardCode>> card;      // the escape card, only when the player holds one
    static constexpr auto Fields() {
        return std::tuple{Member("dice", &JailOptions::dice), Member("marble", &JailOptions::marble),
                          Member("card", &JailOptions::card)};
    }
};

// "bct_jail": the owner of the turn is on the desert island and must choose how to leave.
struct JailOffer {
    static constexpr std::string_view CMD = PacketNames::Jail;
    std::string owner;
    JailOptions solution;
    std::int32_t result = 1;
    static constexpr auto Fields() {
        return std::tuple{Member("owner", &JailOffer::owner), Member("solution", &JailOffer::solution),
                          Member("result", &JailOffer::result)};
    }
};

// The player's marble after paying the way out.
struct JailAsset {
    std::int64_t marble = 0;
    static constexpr auto Fields() { return std::tuple{Member("marble", &JailAsset::marble)}; }
};

// "ack_jail": the outcome of the choice. Only the members of the chosen way are sent: the dice
// for DICE, the price and the marble after it for USING_MARBLE, the card used for USING_ITEM.
struct JailOutcome {
    static constexpr std::string_view CMD = PacketNames::AckJail;
    std::string owner;
    JailSolution solution{};
    std::optional<std::vector<std::int32_t>> dice;
    std::optional<std::int64_t> marble;
    std::optional<JailAsset> asset;
    std::optional<std::vector<std::int32_t>> card;
    std::int32_t result = 1;
    static constexpr auto Fields() {
        return std::tuple{Member("owner", &JailOutcome::owner),   Member("solution", &JailOutcome::solution),
                          Member("dice", &JailOutcome::dice),     Member("marble", &JailOutcome::marble),
                          Member("asset", &JailOutcome::asset),   Member("card", &JailOutcome::card),
                          Member("result", &JailOutcome::result)};
    }
};

// --- world tour, purchases, takeovers, olympics -----------------------------------------------------

// The broadcasts that name the player who is to pick a tile: "bct_worldtour" (a destination) and
// "bct_auction_begin" (the land to auction).
template <const std::string_view& Cmd>
struct TilePickEvent {
    static constexpr std::string_view CMD = Cmd;
    std::string turn_owner;
    std::int32_t result = 1;
    static constexpr auto Fields() {
        return std::tuple{Member("turn_owner", &TilePickEvent::turn_owner), Member("result", &TilePickEvent::result)};
    }
};
using WorldTourEvent = TilePickEvent<PacketNames::WorldTour>;
using AuctionBegin = TilePickEvent<PacketNames::AuctionBegin>;

// A player's marble and lands after a purchase or a takeover.
struct LandAssets {
    std::int64_t marble = 0;
    std::vector<std::string> land;  // tile identifiers
    static constexpr auto Fields() { return std::tuple{Member("marble", &LandAssets::marble), Member("land", &LandAssets::land)}; }
};

// One tile of a completed monopoly, read by name.
struct MonopolyTile {
    std::string landID;
    float ratio = 0.0f;  // the tile's toll multiplier
    static constexpr auto Fields() {
        return std::tuple{Member("landID", &MonopolyTile::landID, BY_NAME), Member("ratio", &MonopolyTile::ratio, BY_NAME)};
    }
};

// "bct_buy_land": a purchase or construction on a tile has happened. The monopoly members are
// sent only when the purchase completed a monopoly (the list is left out when empty); the list is
// read only when the flag is there.
struct BuyLandEvent {
    static constexpr std::string_view CMD = PacketNames::PurchaseLand;
    std::string owner;
    std::string landid;
    std::vector<std::int32_t> buildinglevel;  // the levels now standing on the tile
    LandAssets assets;
    std::vector<std::string> vaction_list;    // the buyer's resorts (spelled so)
    std::optional<bool> monopoly;
    std::vector<MonopolyTile> monopoly_list;
    std::int32_t result = 1;
    static constexpr auto Fields() {
        return std::tuple{Member("owner", &BuyLandEvent::owner),
                          Member("landid", &BuyLandEvent::landid),
                          Member("buildinglevel", &BuyLandEvent::buildinglevel),
                          Member("assets", &BuyLandEvent::assets),
                          Member("vaction_list", &BuyLandEvent::vaction_list),
                          Member("monopoly", &BuyLandEvent::monopoly, PRESENT),
                          Member("monopoly_list", &BuyLandEvent::monopoly_list, OMIT_EMPTY),
                          Member("result", &BuyLandEvent::result)};
    }
};

// One side of a takeover: the player, the tile and the player's assets afterwards.
struct TakeoverSide {
    std::string owner;
    std::string landid;
    LandAssets assets;
    static constexpr auto Fields() {
        return std::tuple{Member("owner", &TakeoverSide::owner), Member("landid", &TakeoverSide::landid),
                          Member("assets", &TakeoverSide::assets)};
    }
};

// "bct_takeover": a property changed hands (a takeover, or one half of a swap card).
struct TakeoverEvent {
    static constexpr std::string_view CMD = PacketNames::NotiTakeOver;
    TakeoverSide to;    // the player who took the property
    TakeoverSide from;  // the previous owner
    std::int32_t result = 1;
    static constexpr auto Fields() {
        return std::tuple{Member("to", &TakeoverEvent::to), Member("from", &TakeoverEvent::from),
                          Member("result", &TakeoverEvent::result)};
    }
};

// A tile that hosted the olympics, with its multiplier now.
struct OlympicHost {
    std::string landid;
    float ratio = 0.0f;
    static constexpr auto Fields() { return std::tuple{Member("landid", &OlympicHost::landid), Member("ratio", &OlympicHost::ratio)}; }
};

// "bct_olympic": an olympic is held on a tile; the former host, when another tile, is named too.
// `owner` (the host's owner) is not read by the client.
struct OlympicEvent {
    static constexpr std::string_view CMD = PacketNames::NotiOlympic;
    std::string owner;
    std::string landid;
    float ratio = 0.0f;
    std::optional<OlympicHost> previous_olympic;
    std::int32_t result = 1;
    static constexpr auto Fields() {
        return std::tuple{Member("owner", &OlympicEvent::owner), Member("landid", &OlympicEvent::landid),
                          Member("ratio", &OlympicEvent::ratio),
                          Member("previous_olympic", &OlympicEvent::previous_olympic, PRESENT),
                          Member("result", &OlympicEvent::result)};
    }
};

// --- the auction ----------------------------------------------------------------------------------

// "ack_auction": a bid: the bidder's raise steps above the opening price, and what was done.
struct AuctionBid {
    static constexpr std::string_view CMD = PacketNames::AuctionNoti;
    std::int32_t count = 0;
    std::string owner;
    UserAction action{};
    std::int32_t result = 1;
    static constexpr auto Fields() {
        return std::tuple{Member("count", &AuctionBid::count), Member("owner", &AuctionBid::owner),
                          Member("action", &AuctionBid::action), Member("result", &AuctionBid::result)};
    }
};

// "bct_auction_time": the seconds left.
struct AuctionClock {
    static constexpr std::string_view CMD = PacketNames::AuctionTime;
    std::int32_t time = 0;
    std::int32_t result = 1;
    static constexpr auto Fields() { return std::tuple{Member("time", &AuctionClock::time), Member("result", &AuctionClock::result)}; }
};

// "bct_auction_end": the winner (empty when nobody won), the land and the price paid.
struct AuctionEnd {
    static constexpr std::string_view CMD = PacketNames::AuctionEnd;
    std::string owner;
    std::string landid;
    std::int64_t price = 0;
    std::int32_t result = 1;
    static constexpr auto Fields() {
        return std::tuple{Member("owner", &AuctionEnd::owner), Member("landid", &AuctionEnd::landid),
                          Member("price", &AuctionEnd::price), Member("result", &AuctionEnd::result)};
    }
};

// "bct_auction_giveup": a bidder gave up.
struct AuctionGiveup {
    static constexpr std::string_view CMD = PacketNames::AuctionGiveup;
    std::string userid;
    std::int32_t result = 1;
    static constexpr auto Fields() {
        return std::tuple{Member("userid", &AuctionGiveup::userid), Member("result", &AuctionGiveup::result)};
    }
};

}  // namespace Velmor::Protocol
