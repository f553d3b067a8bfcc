#include "net/records/BctTakeOver.h"

#include "core/JsonRead.h"
#include "protocol/GameEvents.h"

namespace Velmor {

namespace {

// Each lookup feeds the next, so a missing side or assets member passes through as null and ends
// as nullptr.
const boost::json::array* LandsOf(const boost::json::value* side) noexcept {
    return JsonRead::AsArray(JsonRead::Find(JsonRead::Find(side, "assets"), "land"));
}

}  // namespace

BctTakeOver::BctTakeOver(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        auto takeover = Protocol::Read<Protocol::TakeoverEvent>(_packet);
        _toUid = std::move(takeover.to.owner);
        _toTileId = std::move(takeover.to.landid);
        _toMarble = takeover.to.assets.marble;
        _fromUid = std::move(takeover.from.owner);
        _fromTileId = std::move(takeover.from.landid);
        _fromMarble = takeover.from.assets.marble;
    });
}

// The land lists stay JSON arrays in the message.
const boost::json::array* BctTakeOver::ToLands() const noexcept {
    return LandsOf(JsonRead::Find(Packet(), "to"));
}

const boost::json::array* BctTakeOver::FromLands() const noexcept {
    return LandsOf(JsonRead::Find(Packet(), "from"));
}

}  // namespace Velmor
