#include "net/PlayerData.h"

#include <exception>

#include "engine/log/Log.h"
#include "core/JsonRead.h"

namespace Velmor {

PlayerData::PlayerData(const boost::json::value& entry, std::int32_t hudPos) {
    using R = JsonRead;
    try {
        const boost::json::value* node = &entry;
        R::RequireObject(node, "player entry");
        Position = R::ReadInt(R::Find(node, "Index"));
        iColor = R::ReadInt(R::Find(node, "Index"));
        ID = R::ReadString(R::Find(node, "id"));
        Nickname = R::ReadString(R::Find(node, "nickname"));
        const boost::json::value* charInfo = R::Find(node, "charInfo");
        CharID = R::ReadString(R::Find(charInfo, "charid"));
        CharLV = R::ReadInt(R::Find(charInfo, "level"));
        Marble = R::ReadLong(R::Find(node, "marble"));
        Total = Marble;
        ReadyState = R::ReadString(R::Find(node, "state")) == "set" ? GameReady::Set : GameReady::Init;
        CurrentPos = R::ReadString(R::Find(node, "currentPos"));
        HudPos = hudPos;
        Items = R::ReadIntList(R::Find(node, "items"));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("PlayerHudData Parsing Error : ") + e.what());
    }
}

std::vector<PlayerData> PlayerData::ReadList(const boost::json::value* list, bool objectsOnly) {
    std::vector<PlayerData> players;
    if (const boost::json::array* entries = JsonRead::AsArray(list)) {
        players.reserve(entries->size());
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const boost::json::value& entry = (*entries)[i];
            if (objectsOnly && !entry.is_object()) continue;
            players.emplace_back(entry, static_cast<std::int32_t>(i));
        }
    }
    return players;
}

}  // namespace Velmor
