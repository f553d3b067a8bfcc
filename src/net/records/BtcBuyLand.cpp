#include "net/records/BtcBuyLand.h"

#include "core/JsonRead.h"

namespace Velmor {

namespace {

// A list that is empty counts as none.
template <class T>
std::optional<std::vector<T>> NoneWhenEmpty(std::vector<T> list) {
    if (list.empty()) return std::nullopt;
    return list;
}

}  // namespace

BtcBuyLand::BtcBuyLand(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        using R = JsonRead;
        _owner = R::ReadString(R::Find(Packet(), "owner"));
        _tileId = R::ReadString(R::Find(Packet(), "landid"));
        _buildList = NoneWhenEmpty(R::ReadIntList(R::Find(Packet(), "buildinglevel")));
        const boost::json::value* assets = R::Find(Packet(), "assets");
        _marble = R::ReadLong(R::Find(assets, "marble"));
        _lands = NoneWhenEmpty(R::ReadStringList(R::Find(assets, "land")));
        _vacationlist = NoneWhenEmpty(R::ReadStringList(R::Find(Packet(), "vaction_list")));
        const boost::json::value* monopoly = R::Find(Packet(), "monopoly");
        _monopoly = R::ReadBool(monopoly);
        if (!R::IsPresent(monopoly)) return;
        monopolyList.emplace();
        if (const boost::json::array* sets = R::AsArray(R::Find(Packet(), "monopoly_list")))
            for (const boost::json::value& entry : *sets) monopolyList->push_back(MonopolySet::Read(entry));
    });
}

}  // namespace Velmor
