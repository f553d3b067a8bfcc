/*
 * Reads the turn owner from the top level and the three escape choices from the nested solution
 * object.
 */
#include "net/records/BctJail.h"

#include "core/JsonRead.h"

namespace Velmor {

BctJail::BctJail(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        using R = JsonRead;
        _turn_owner = R::ReadString(R::Find(Packet(), "owner"));
        const boost::json::value* solution = R::Find(Packet(), "solution");
        _dice = R::ReadString(R::Find(solution, "dice"));
        _escapeMarble = R::ReadLong(R::Find(solution, "marble"));
        const boost::json::value* card = R::Find(solution, "card");
        // The text is tested first, so a card with empty text becomes EMPTY and never reaches
        // ReadInt.
        _card = R::ReadString(card).empty() ? CardCode::EMPTY : static_cast<CardCode>(R::ReadInt(card));
    });
}

}  // namespace Velmor
