/*
 * Copies the owner, tile and marble of both sides into members at construction, but leaves the
 * land lists in the packet. ToLands and FromLands look those lists up again on each call and hand
 * out pointers into the packet, so a result must not outlive the record.
 */
#include "net/records/BctTakeOver.h"

#include "core/JsonRead.h"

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
        using R = JsonRead;
        const boost::json::value* to = R::Find(Packet(), "to");
        _toUid = R::ReadString(R::Find(to, "owner"));
        _toTileId = R::ReadString(R::Find(to, "landid"));
        _toMarble = R::ReadLong(R::Find(R::Find(to, "assets"), "marble"));
        const boost::json::value* from = R::Find(Packet(), "from");
        _fromUid = R::ReadString(R::Find(from, "owner"));
        _fromTileId = R::ReadString(R::Find(from, "landid"));
        _fromMarble = R::ReadLong(R::Find(R::Find(from, "assets"), "marble"));
    });
}

const boost::json::array* BctTakeOver::ToLands() const noexcept {
    return LandsOf(JsonRead::Find(Packet(), "to"));
}

const boost::json::array* BctTakeOver::FromLands() const noexcept {
    return LandsOf(JsonRead::Find(Packet(), "from"));
}

}  // namespace Velmor
