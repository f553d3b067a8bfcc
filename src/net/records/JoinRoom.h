#pragma once
// Answer to the player's own "joinroom": the room and, when anyone is seated, its players. Read
// whatever the result; a failed answer without a room fails on its strict buy-in.
// Read through Protocol::JoinRoomAnswer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/GameEvent.h"
#include "net/PlayerData.h"

namespace Velmor {

class JoinRoom final : public GameEvent {
public:
    explicit JoinRoom(boost::json::value packet);

    // The players; none when Current is 0 or less or the parse stopped before the list.
    const std::optional<std::vector<PlayerData>>& HudDatas() const noexcept { return _hudDatas; }
    const boost::json::value& getRawData() const noexcept { return GetRawPacket(); }

    std::string RoomID;
    std::string Map;
    std::string OwnerID;
    std::int64_t BuyIn = 0;
    std::int32_t Maximum = 0;
    std::int32_t Current = 0;

private:
    std::optional<std::vector<PlayerData>> _hudDatas;
};

}  // namespace Velmor
