#pragma once
// One player of the current room and game, as a room message's player list describes it. The game
// manager keeps these by user identifier and updates them from later messages.
#include <boost/json/value.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/GameReady.h"
#include "protocol/RoomObjects.h"

namespace Velmor {

class PlayerData {
public:
    PlayerData() = default;
    // Reads one entry of a player list; hudPos is the entry's index in that list. A failure is
    // logged as "PlayerHudData Parsing Error : {0}" and the fields not yet read keep their
    // defaults (an entry that is not an object reads nothing, not even hudPos).
    PlayerData(const boost::json::value& entry, std::int32_t hudPos);
    // A player object already read.
    PlayerData(Protocol::PlayerInfo&& info, std::int32_t hudPos);

    // Reads a room message's player list (nullptr or a non-array reads as no players). Each entry
    // keeps its array index as HudPos; with objectsOnly, entries that are not objects are skipped,
    // otherwise they are read (and fail) like any other.
    static std::vector<PlayerData> ReadList(const boost::json::value* list, bool objectsOnly);
    // The player list of a room object: the entries that are objects, each with its index.
    static std::vector<PlayerData> ReadList(std::optional<std::vector<std::optional<Protocol::PlayerInfo>>>&& list);

    // True when the player has no money left; money never read (-1) counts as none.
    bool IsBankrup() const noexcept { return Marble <= 0; }

    std::int32_t iColor = -1;      // PlayerColor of the seat
    std::int32_t Position = -1;    // seat 0 to 3
    std::int32_t HudPos = -1;      // index in the room message's player list
    std::string ID;                // user identifier
    std::string Nickname;
    std::string CharID;            // character-table key
    std::int32_t CharLV = 1;
    std::int64_t Marble = -1;      // cash in hand
    std::int64_t Total = -1;       // total assets
    GameReady ReadyState = GameReady::Init;
    std::string CurrentPos;        // tile the piece stands on
    std::vector<std::int32_t> Items;  // card codes held
};

}  // namespace Velmor
