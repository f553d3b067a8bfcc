#pragma once
// A fresh picture of the player's room and all its players ("enterroom"), read whatever the
// result.
// Read through Protocol::EnterRoomEvent.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/GameEvent.h"
#include "net/PlayerData.h"

namespace Velmor {

class EnterRoom final : public GameEvent {
public:
    explicit EnterRoom(boost::json::value packet);

    // The players; none when the parse stopped before the list.
    const std::optional<std::vector<PlayerData>>& HudDatas() const noexcept { return _hudDatas; }
    const boost::json::value& GetRawData() const noexcept { return GetRawPacket(); }
    // True when reading got as far as the player list: on success the game manager's player table
    // is to be emptied before listeners fill it from HudDatas. Entries that are not objects (null)
    // are skipped, as in "makeroom" and "joinroom"; the others keep their array index.
    bool ResetsPlayerTable() const noexcept { return _resetsPlayerTable; }

    std::string STATE;
    std::string RoomID;
    std::int32_t Maximum = 4;
    std::int32_t Current = 1;
    std::string OwnerID;
    std::int64_t Buyin = -1;
    std::int32_t Level = -1;
    std::string Title;

private:
    std::optional<std::vector<PlayerData>> _hudDatas;
    bool _resetsPlayerTable = false;
};

}  // namespace Velmor
