#include "net/records/BctOlympic.h"

#include "protocol/GameEvents.h"

namespace Velmor {

BctOlympic::BctOlympic(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        auto olympic = Protocol::Read<Protocol::OlympicEvent>(_packet);
        _tileID = std::move(olympic.landid);
        _ratio = olympic.ratio;
        _previous = olympic.previous_olympic.has_value();
        if (!_previous) return;
        _ptitleID = std::move(olympic.previous_olympic->landid);
        _pratio = olympic.previous_olympic->ratio;
    });
}

}  // namespace Velmor
