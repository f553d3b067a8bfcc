/*
 * Turns player lists into PlayerData by two routes, raw JSON and structs already read, which meet
 * in the constructor taking a PlayerInfo. An entry's index becomes its HudPos, so skipped entries
 * leave gaps instead of shifting later ones. Both routes keep list order.
 */
#include "net/PlayerData.h"

#include <exception>

#include "engine/log/Log.h"
#include "core/JsonRead.h"

namespace Velmor {

PlayerData::PlayerData(const boost::json::value& entry, std::int32_t hudPos) {
    try {
        // The temporary is complete before it is assigned, so a failed read leaves every default
        // in place.
        JsonRead::RequireObject(&entry, "player entry");
        *this = PlayerData(Protocol::Read<Protocol::PlayerInfo>(entry), hudPos);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("PlayerHudData Parsing Error : ") + e.what());
    }
}

// Index fills both iColor and Position, and Total starts equal to the cash. A state other than
// exactly "set" means Init.
PlayerData::PlayerData(Protocol::PlayerInfo&& info, std::int32_t hudPos)
    : iColor(info.Index),
      Position(info.Index),
      HudPos(hudPos),
      ID(std::move(info.id)),
      Nickname(std::move(info.nickname)),
      CharID(std::move(info.charInfo.charid)),
      CharLV(info.charInfo.level),
      Marble(info.marble),
      Total(info.marble),
      ReadyState(info.state == "set" ? GameReady::Set : GameReady::Init),
      CurrentPos(std::move(info.currentPos)),
      Items(std::move(info.items)) {}

std::vector<PlayerData> PlayerData::ReadList(const boost::json::value* list, bool objectsOnly) {
    std::vector<PlayerData> players;
    if (const boost::json::array* entries = JsonRead::AsArray(list)) {
        players.reserve(entries->size());
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const boost::json::value& entry = (*entries)[i];
            // For [object, null, object], skipping gives HudPos 0 and 2; otherwise the null adds a
            // default player with HudPos -1.
            if (objectsOnly && !entry.is_object()) continue;
            players.emplace_back(entry, static_cast<std::int32_t>(i));
        }
    }
    return players;
}

std::vector<PlayerData> PlayerData::ReadList(std::optional<std::vector<std::optional<Protocol::PlayerInfo>>>&& list) {
    std::vector<PlayerData> players;
    if (!list) return players;
    players.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i)
        if (auto& entry = (*list)[i]) players.emplace_back(std::move(*entry), static_cast<std::int32_t>(i));
    return players;
}

}  // namespace Velmor
