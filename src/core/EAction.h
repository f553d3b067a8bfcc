#pragma once
// What the client has finished playing, reported in "noti_action_end" as its decimal value.
// The first member of each range (EnterType, AskType, EndType) only marks the range and is never
// reported for a real action.
#include "core/EnumName.h"

namespace Velmor {

enum class EAction : std::int32_t {
    None = -1,
    LoadingComplete = 0,
    Print = 1,

    EnterType = 100,
    EnterCruise = 101,
    EnterJail = 102,
    EnterCard = 103,
    EnterStart = 104,

    AskType = 300,
    AskOrder = 301,
    AskTakeOver = 302,
    AskUsingItem = 303,
    AskLandUpgrade = 304,
    AskBuyBuilding = 305,
    AskAuction = 306,

    EndType = 600,
    TakeOverEnd = 601,
    LandEventEnd = 602,
    TurnDiceEnd = 603,
    LackOfMarbleEnd = 604,
    OrderDiceEnd = 605,
    OrderComplete = 606,
    BuyEnd = 607,
    MoveEnd = 608,
    PaymentEnd = 609,
    JailDiceEnd = 610,
    JailCardEnd = 611,
    OlympicEnd = 612,
    JailMarbleEnd = 613,
    CollectCardEnd = 614,
    AuctionEnd = 615,
    ResultEnd = 616,
    BuyLandEnd = 617,
    BankruptEnd = 618,
    ERROR = 619,
    Max = 620,
};
VELMOR_ENUM_NAMES(EAction,
    None, LoadingComplete, Print, EnterType, EnterCruise, EnterJail, EnterCard, EnterStart,
    AskType, AskOrder, AskTakeOver, AskUsingItem, AskLandUpgrade, AskBuyBuilding, AskAuction,
    EndType, TakeOverEnd, LandEventEnd, TurnDiceEnd, LackOfMarbleEnd, OrderDiceEnd,
    OrderComplete, BuyEnd, MoveEnd, PaymentEnd, JailDiceEnd, JailCardEnd, OlympicEnd,
    JailMarbleEnd, CollectCardEnd, AuctionEnd, ResultEnd, BuyLandEnd, BankruptEnd, ERROR, Max)

// True for the members that only mark where a range starts.
constexpr bool IsRangeMarker(EAction a) noexcept {
    return a == EAction::EnterType || a == EAction::AskType || a == EAction::EndType;
}

}  // namespace Velmor
