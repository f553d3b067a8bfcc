/*
 * Reads the host tile and its ratio, then the former host's pair only when previous_olympic is
 * present.
 */
#include "net/records/BctOlympic.h"

#include "core/JsonRead.h"

namespace Velmor {

BctOlympic::BctOlympic(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        using R = JsonRead;
        _tileID = R::ReadString(R::Find(Packet(), "landid"));
        _ratio = R::ReadFloat(R::Find(Packet(), "ratio"));
        const boost::json::value* previous = R::Find(Packet(), "previous_olympic");
        _previous = R::IsPresent(previous);
        // This leaves only the callback; without a former host PTileID stays empty and Pratio
        // stays 1.0.
        if (!_previous) return;
        _ptitleID = R::ReadString(R::Find(previous, "landid"));
        _pratio = R::ReadFloat(R::Find(previous, "ratio"));
    });
}

}  // namespace Velmor
