/*
 * Looks up seven keys at once, then fills the buyer, the tile and the lists from them.
 * NoneWhenEmpty turns empty lists into nullopt, so readers of BuildList, Lands and VacationList
 * need to test one condition only. The public monopolyList is filled last and follows a different
 * rule: it can exist and still be empty.
 */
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
        const auto [owner, landId, levels, assets, vacations, monopoly, monopolies] = R::FindAll<7>(
            Packet(), {"owner", "landid", "buildinglevel", "assets", "vaction_list", "monopoly", "monopoly_list"});
        _owner = R::ReadString(owner);
        _tileId = R::ReadString(landId);
        _buildList = NoneWhenEmpty(R::ReadIntList(levels));
        _marble = R::ReadLong(R::Find(assets, "marble"));
        _lands = NoneWhenEmpty(R::ReadStringList(R::Find(assets, "land")));
        _vacationlist = NoneWhenEmpty(R::ReadStringList(vacations));
        _monopoly = R::ReadBool(monopoly);
        // Presence decides here, not the value: monopoly sent as false still creates the list,
        // while without the key it stays nullopt.
        if (!R::IsPresent(monopoly)) return;
        // Created before the array is checked, so the list exists but is empty when monopoly_list
        // is no array.
        monopolyList.emplace();
        if (const boost::json::array* sets = R::AsArray(monopolies))
            for (const boost::json::value& entry : *sets) monopolyList->push_back(MonopolySet::Read(entry));
    });
}

}  // namespace Velmor
