#include "net/records/BtcBuyLand.h"

#include "protocol/GameEvents.h"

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
        auto buy = Protocol::Read<Protocol::BuyLandEvent>(_packet);
        _owner = std::move(buy.owner);
        _tileId = std::move(buy.landid);
        _buildList = NoneWhenEmpty(std::move(buy.buildinglevel));
        _marble = buy.assets.marble;
        _lands = NoneWhenEmpty(std::move(buy.assets.land));
        _vacationlist = NoneWhenEmpty(std::move(buy.vaction_list));
        _monopoly = buy.monopoly.value_or(false);
        // The list counts only when the flag is there at all.
        if (!buy.monopoly) return;
        monopolyList.emplace();
        monopolyList->reserve(buy.monopoly_list.size());
        for (Protocol::MonopolyTile& tile : buy.monopoly_list) monopolyList->push_back(MonopolySet::From(std::move(tile)));
    });
}

}  // namespace Velmor
