/*
 * Fixes the number of each record kind and registers the enumerators' names, so a kind can be
 * handled as its 32-bit value or as text.
 */
#pragma once
// Kind of one record of a "bct_action" broadcast.
#include "core/EnumName.h"

namespace Velmor {

enum class Action : std::int32_t {
    None = -1,
    Move = 0,
    Buy = 1,
    Sell = 2,
    Pay = 3,
    LackOfMarble = 4,
    Upgrade = 5,
    AskUsingItem = 6,
    UseItem = 7,
    Takeover = 8,
    Jail = 9,
    WorldTour = 10,
    Card = 11,
    Print = 12,
    COLLECT_ITEM = 13,
    OLYMPIC = 14,
    Auction = 15,
    AuctionTime = 16,
    VactionBuy = 17,
    LandEvent = 18,
    EnterJail = 19,
    EnterCruise = 20,
    Loan = 21,
    LandSell = 22,
    Bankrupt = 23,
    Result = 24,
    TileInfo = 25,
    PlayerInfo = 26,
    EnterStartCell = 27,
    TurnDice = 28,
    OrderDice = 29,
    LoadingComplete = 30,
    MAX = 31,
};
// Must repeat every enumerator above: one left out still builds, but EnumFromInt then gives
// nullopt for its value and EnumName only its digits, "28" instead of "TurnDice".
VELMOR_ENUM_NAMES(Action,
    None, Move, Buy, Sell, Pay, LackOfMarble, Upgrade, AskUsingItem, UseItem, Takeover, Jail,
    WorldTour, Card, Print, COLLECT_ITEM, OLYMPIC, Auction, AuctionTime, VactionBuy, LandEvent,
    EnterJail, EnterCruise, Loan, LandSell, Bankrupt, Result, TileInfo, PlayerInfo,
    EnterStartCell, TurnDice, OrderDice, LoadingComplete, MAX)

}  // namespace Velmor
