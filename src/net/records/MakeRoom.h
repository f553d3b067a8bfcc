#pragma once
// Answer to the player's own "makeroom": the new room and its players. Nothing but the codes is
// read unless the result is success.
// Read through Protocol::MakeRoomAnswer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/GameEvent.h"
#include "net/PlayerData.h"

namespace Velmor {

class MakeRoom final : public GameEvent {
public:
    explicit MakeRoom(boost::json::value packet);

    // The players of the room; none when the answer failed or its parse stopped before the list.
    const std::optional<std::vector<PlayerData>>& HudDatas() const noexcept { return _hudDatas; }
    const boost::json::value& getRawData() const noexcept { return GetRawPacket(); }
    // True when reading got as far as the player list: the game manager's player table is to be
    // emptied before it is filled from HudDatas (whatever a listener does with the result).
    bool ResetsPlayerTable() const noexcept { return _resetsPlayerTable; }

    std::int32_t Position = 0;   // the creator's seat
    std::string Owner;
    std::string EnterID;
    std::int32_t CurrentUser = 0;
    std::int32_t Maximum = 0;
    std::string Map;
    std::string RoomID;
    std::int64_t BuyIn = 0;

private:
    std::optional<std::vector<PlayerData>> _hudDatas;
    bool _resetsPlayerTable = false;
};

}  // namespace Velmor
