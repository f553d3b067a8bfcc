#pragma once
// A description of the local player's game state.
#include <cstdint>
#include <string>

#include "core/Singleton.h"

namespace Velmor {

class MyInfo : public Singleton<MyInfo> {
public:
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

    // Accepts GState_Ready to GState_AuctionEnd; any other state is refused (false).
    bool ChangeGameState(GameState state);

    GameState m_eGameState = GameState::GState_Ready;
    std::int32_t m_iAccount = 1;
    std::int32_t m_iOrder = 1;
    std::int32_t m_nMyUSN = 1;
    std::int32_t m_iRoomOwnerAccount = 0;
    std::string m_strMyNickname;

private:
    friend class Singleton<MyInfo>;
    MyInfo() = default;
};

}  // namespace Velmor
