#include "net/records/BctOrderList.h"

#include "protocol/GameEvents.h"

namespace Velmor {

BctOrderList::BctOrderList(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        auto places = Protocol::Read<Protocol::OrderList>(_packet).order_list;
        std::array<std::optional<std::string>*, 4> uids{&places.first, &places.second, &places.third, &places.fourth};
        for (std::size_t i = 0; i < uids.size(); ++i)
            if (*uids[i] && !(*uids[i])->empty()) order[i] = Order{static_cast<std::int32_t>(i), std::move(**uids[i])};
    });
}

}  // namespace Velmor
