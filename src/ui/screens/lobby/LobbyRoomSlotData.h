/*
 * Carries the values one list entry needs from LobbyUI to the slot it creates. The strings are
 * held by value and there are no setters, so an entry stays as it was built even if the room list
 * changes afterwards.
 */
#pragma once
// The input record of one lobby room entry (slot_Lobby).
#include <cstdint>
#include <string>

#include "ui/SlotData.h"

namespace Velmor {

class LobbyRoomSlotData : public SlotData {
public:
    // Strings are taken by value and moved into place; the stake stays text.
    LobbyRoomSlotData(std::string roomId, std::string title, std::int32_t roomNum, std::string buyIn,
                      std::int32_t currUser, std::int32_t maxUser)
        : mRoomIds(std::move(roomId)), mTitle(std::move(title)), mRoomNum(roomNum), mBuyIn(std::move(buyIn)),
          mCurrUser(currUser), mMaxUser(maxUser) {}

    const std::string& RoomId() const { return mRoomIds; }
    const std::string& Title() const { return mTitle; }
    std::int32_t RoomNum() const { return mRoomNum; }
    const std::string& buyin() const { return mBuyIn; }
    std::int32_t CurrentUser() const { return mCurrUser; }
    std::int32_t MaximumUser() const { return mMaxUser; }

private:
    std::string mRoomIds;
    std::string mTitle;
    std::int32_t mRoomNum = 0;
    std::string mBuyIn;
    std::int32_t mCurrUser = 0;
    std::int32_t mMaxUser = 0;
};

}  // namespace Velmor
