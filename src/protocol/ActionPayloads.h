#pragma once
// The payload (`arg`) of each action kind the server sends in "bct_action"; ActionPayload.h maps
// a kind to its struct. Amounts a handler shows or mirrors are Amount (none when unusable), codes
// are CodeText (kept as their text).
#include <boost/json/value.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/CardCode.h"
#include "core/PacketReason.h"
#include "core/PrintType.h"
#include "protocol/Amount.h"
#include "protocol/CodeText.h"
#include "protocol/Wire.h"

namespace Velmor::Protocol {

// The kinds without a payload (WorldTour, OLYMPIC, EnterJail, EnterCruise, EnterStartCell): an
// empty object. The record's owner is all that is used.
struct NoPayload {
    static constexpr auto Fields() { return std::tuple{}; }
};

// Move: the path in order, an array of tile identifiers, kept as sent (the piece walks the
// entries that are texts, so that an entry of another kind is a step skipped rather than a tile
// named by its text); "salary" is there when the piece passes the start tile (the server sends
// the amount collected; the client reads only that it is there).
struct MovePayload {
    boost::json::value moveList;
    std::optional<std::int64_t> salary;
    static constexpr auto Fields() {
        return std::tuple{Member("moveList", &MovePayload::moveList), Member("salary", &MovePayload::salary, PRESENT)};
    }
};

// Buy, Upgrade: the offer of a tile: the highest level the buyer can afford and, by level from
// LAND to LANDMARK_C, 1 where that level already stands.
struct BuyOfferPayload {
    std::string tileID;
    std::int32_t building_level = 0;
    std::vector<std::int32_t> buildinglist;
    static constexpr auto Fields() {
        return std::tuple{Member("tileID", &BuyOfferPayload::tileID), Member("building_level", &BuyOfferPayload::building_level),
                          Member("buildinglist", &BuyOfferPayload::buildinglist)};
    }
};

// Sell: a tile sold back to the bank (for a shortfall, or by a card), with the price paid for it;
// Takeover: the offer of a tile at its takeover price.
struct LandPricePayload {
    std::string landid;
    Amount price;
    static constexpr auto Fields() {
        return std::tuple{Member("landid", &LandPricePayload::landid), Member("price", &LandPricePayload::price)};
    }
};
using SellPayload = LandPricePayload;
using TakeoverPayload = LandPricePayload;

// Pay: a payment from one player to another (or to the bank: `to` empty); `card` is the card
// used on it, -1 for none.
struct PayPayload {
    std::string from;
    std::int64_t from_marble = 0;
    std::string to;
    Amount marble;
    std::int64_t to_marble = 0;
    CodeText<CardCode> card;
    static constexpr auto Fields() {
        return std::tuple{Member("from", &PayPayload::from),       Member("from_marble", &PayPayload::from_marble),
                          Member("to", &PayPayload::to),           Member("marble", &PayPayload::marble),
                          Member("to_marble", &PayPayload::to_marble), Member("card", &PayPayload::card)};
    }
};

// LackOfMarble: the ways out (three flags: loan, selling, bankruptcy; kept as received for the
// shortfall panel, which reads them as flags), the amount due and the shortfall.
struct LackOfMarblePayload {
    boost::json::value solution;
    Amount toll;
    Amount lackingMarble;
    static constexpr auto Fields() {
        return std::tuple{Member("solution", &LackOfMarblePayload::solution), Member("toll", &LackOfMarblePayload::toll),
                          Member("lackingMarble", &LackOfMarblePayload::lackingMarble)};
    }
};

// AskUsingItem: the card the player may use now, with the toll without and with it (the card
// popup shows both).
struct AskUsingItemPayload {
    CodeText<CardCode> card;
    std::optional<std::int64_t> toll;
    std::optional<std::int64_t> useItemtoll;
    static constexpr auto Fields() {
        return std::tuple{Member("card", &AskUsingItemPayload::card), Member("toll", &AskUsingItemPayload::toll),
                          Member("useItemtoll", &AskUsingItemPayload::useItemtoll)};
    }
};

// Jail: the desert island tile. (The server announces landing there with EnterJail, whose
// payload is empty; it sends no Jail action today.)
struct JailPayload {
    std::string tileID;
    static constexpr auto Fields() { return std::tuple{Member("tileID", &JailPayload::tileID)}; }
};

// Card: the drawn card.
struct CardPayload {
    CodeText<CardCode> card;
    static constexpr auto Fields() { return std::tuple{Member("card", &CardPayload::card)}; }
};

// Print: a message to show (`msg`), or, when `msg` is missing or empty, a refused request of the
// client (`cmd`) and the reason. The server sends only the members of the one it means.
struct PrintPayload {
    CodeText<PrintType> msg;
    std::string cmd;
    CodeText<PacketReason> reason;
    static constexpr auto Fields() {
        return std::tuple{Member("msg", &PrintPayload::msg, OMIT_EMPTY), Member("cmd", &PrintPayload::cmd, OMIT_EMPTY),
                          Member("reason", &PrintPayload::reason, OMIT_EMPTY)};
    }
};

// COLLECT_ITEM: the cards held after the choice; the first is the card now held (none: empty).
struct CollectItemPayload {
    std::vector<CodeText<CardCode>> card;
    static constexpr auto Fields() { return std::tuple{Member("card", &CollectItemPayload::card)}; }
};

// Auction: the land on sale, the opening price and one raise step.
struct AuctionPayload {
    std::string landid;
    Amount opening_price;
    Amount call_price;
    static constexpr auto Fields() {
        return std::tuple{Member("landid", &AuctionPayload::landid), Member("opening_price", &AuctionPayload::opening_price),
                          Member("call_price", &AuctionPayload::call_price)};
    }
};

// VactionBuy (spelled so): the offer of a resort, with its levels as in BuyOfferPayload.
struct VacationBuyPayload {
    std::string tileID;
    std::vector<std::int32_t> buildinglist;
    static constexpr auto Fields() {
        return std::tuple{Member("tileID", &VacationBuyPayload::tileID), Member("buildinglist", &VacationBuyPayload::buildinglist)};
    }
};

// LandEvent: a tile's new toll multiplier.
struct LandEventPayload {
    std::string landid;
    float ratio = 0.0f;
    static constexpr auto Fields() {
        return std::tuple{Member("landid", &LandEventPayload::landid), Member("ratio", &LandEventPayload::ratio)};
    }
};

// A tile of a bankrupt player to clear, with the levels to build on it again once cleared.
struct BankruptLand {
    std::string id;
    std::vector<std::int32_t> buildinglist;
    static constexpr auto Fields() { return std::tuple{Member("id", &BankruptLand::id), Member("buildinglist", &BankruptLand::buildinglist)}; }
};

// Bankrupt: the tiles of the bankrupt player.
struct BankruptPayload {
    std::vector<BankruptLand> landinfo;
    static constexpr auto Fields() { return std::tuple{Member("landinfo", &BankruptPayload::landinfo)}; }
};

// One row of the final ranking (0 the winner); a row that is no object is none.
struct RankRow {
    std::string id;
    std::int64_t marble = 0;  // final assets
    std::int32_t rank = 0;
    static constexpr auto Fields() {
        return std::tuple{Member("id", &RankRow::id), Member("marble", &RankRow::marble), Member("rank", &RankRow::rank)};
    }
};

// Result: the winner and the ranking.
struct ResultPayload {
    std::string win;
    std::vector<std::optional<RankRow>> Rank;
    static constexpr auto Fields() { return std::tuple{Member("win", &ResultPayload::win), Member("Rank", &ResultPayload::Rank)}; }
};

// One tile of a TileInfo update, read by name: its monopoly mark and its toll multiplier (when
// there).
struct TileInfoEntry {
    std::string landID;
    bool IsMonopoly = false;
    std::optional<float> ratio;
    static constexpr auto Fields() {
        return std::tuple{Member("landID", &TileInfoEntry::landID, BY_NAME), Member("IsMonopoly", &TileInfoEntry::IsMonopoly, BY_NAME),
                          Member("ratio", &TileInfoEntry::ratio, BY_NAME | PRESENT)};
    }
};

// TileInfo: every property's state; none when `info` is no list.
struct TileInfoPayload {
    std::optional<std::vector<TileInfoEntry>> info;
    static constexpr auto Fields() { return std::tuple{Member("info", &TileInfoPayload::info)}; }
};

// One player of a PlayerInfo update, read by name: cash, lands and total assets.
struct PlayerInfoEntry {
    std::string id;
    Amount marble;
    std::vector<std::string> LandList;
    Amount Total;
    static constexpr auto Fields() {
        return std::tuple{Member("id", &PlayerInfoEntry::id, BY_NAME), Member("marble", &PlayerInfoEntry::marble, BY_NAME),
                          Member("LandList", &PlayerInfoEntry::LandList, BY_NAME), Member("Total", &PlayerInfoEntry::Total, BY_NAME)};
    }
};

// PlayerInfo: every player's state; none when `info` is no list.
struct PlayerInfoPayload {
    std::optional<std::vector<PlayerInfoEntry>> info;
    static constexpr auto Fields() { return std::tuple{Member("info", &PlayerInfoPayload::info)}; }
};

}  // namespace Velmor::Protocol
