/*
 * Reads the owner and the solution code first, then lets that code decide which further keys are
 * read; members of the other solutions keep their defaults.
 */
#include "net/records/AckJail.h"

#include "core/JsonRead.h"

namespace Velmor {

AckJail::AckJail(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        using R = JsonRead;
        _owner = R::ReadString(R::Find(Packet(), "owner"));
        _type = static_cast<JailSolution>(R::ReadInt(R::Find(Packet(), "solution")));
        switch (_type) {
        case JailSolution::DICE: {
            const boost::json::array* dice = R::AsArray(R::Find(Packet(), "dice"));
            // The size test has to come before the indexing, since entry 1 of a shorter array
            // would be out of bounds.
            if (dice != nullptr && dice->size() == 2) _dice = {R::ReadInt(&(*dice)[0]), R::ReadInt(&(*dice)[1])};
            break;
        }
        case JailSolution::USING_MARBLE:
            _marble = R::ReadLong(R::Find(Packet(), "marble"));
            // The balance sits one level down, under asset, while the price paid is at the top
            // level.
            _usermarble = R::ReadLong(R::Find(R::Find(Packet(), "asset"), "marble"));
            break;
        case JailSolution::USING_ITEM:
            for (std::int32_t code : R::ReadIntList(R::Find(Packet(), "card"))) _card.push_back(static_cast<CardCode>(code));
            break;
        default: break;
        }
    });
}

}  // namespace Velmor
