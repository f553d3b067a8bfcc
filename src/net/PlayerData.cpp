/*
 * Builds player records from the entries of a JSON player list. ReadList walks the array and
 * constructs one record per accepted entry; the constructor looks up the members and reads them in
 * turn. An entry that fails to read is logged and still yields a record, so the rest of the list
 * is read.
 */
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
        const auto [index, id, nickname, charInfo, marble, state, currentPos, items] = R::FindAll<8>(
            node, {"Index", "id", "nickname", "charInfo", "marble", "state", "currentPos", "items"});
        Position = R::ReadInt(index);
        iColor = Position;
        ID = R::ReadString(id);
        Nickname = R::ReadString(nickname);
        const auto [charId, charLevel] = R::FindAll<2>(charInfo, {"charid", "level"});
        CharID = R::ReadString(charId);
        CharLV = R::ReadInt(charLevel);
        Marble = R::ReadLong(marble);
        // The entry's total is not read, so assets start as the cash alone: marble 5000 gives
        // Total 5000.
        Total = Marble;
        // Any text other than exactly "set" reads as Init.
        ReadyState = R::ReadString(state) == "set" ? GameReady::Set : GameReady::Init;
        CurrentPos = R::ReadString(currentPos);
        HudPos = hudPos;
        Items = R::ReadIntList(items);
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
            // The index counts skipped entries too: if entry 1 is skipped, entry 2 becomes the
            // second record but keeps HudPos 2.
            players.emplace_back(entry, static_cast<std::int32_t>(i));
        }
    }
    return players;
}

}  // namespace Velmor
