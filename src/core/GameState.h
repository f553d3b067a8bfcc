/*
 * Numbers the states from 0 to 9 without gaps and registers their names with the prefix kept, so
 * EnumKey gives "GameState_GState_MyTurn" for value 4.
 */
#pragma once
// State of the local player.
#include "core/EnumName.h"

namespace Velmor {

enum class GameState : std::int32_t {
    GState_None = 0,
    GState_Robby = 1,
    GState_Ready = 2,
    GState_Sun = 3,
    GState_MyTurn = 4,
    GState_OtherTurn = 5,
    GState_Result = 6,
    GState_Auction = 7,
    GState_AuctionEnd = 8,
    GState_Max = 9,
};
VELMOR_ENUM_NAMES(GameState,
    GState_None, GState_Robby, GState_Ready, GState_Sun, GState_MyTurn, GState_OtherTurn,
    GState_Result, GState_Auction, GState_AuctionEnd, GState_Max)

}  // namespace Velmor
