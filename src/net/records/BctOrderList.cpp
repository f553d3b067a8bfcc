/*
 * Turns the keyed members of order_list into a fixed array whose index equals the pos stored in
 * each filled entry.
 */
#include "net/records/BctOrderList.h"

#include "core/JsonRead.h"

namespace Velmor {

BctOrderList::BctOrderList(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        static constexpr std::array<std::string_view, 4> PLACES{"0", "1", "2", "3"};
        const boost::json::value* list = JsonRead::Find(Packet(), "order_list");
        for (std::size_t i = 0; i < PLACES.size(); ++i) {
            std::string uid = JsonRead::ReadString(JsonRead::Find(list, PLACES[i]));
            // Gaps are kept: with only "0" and "2" named, order[0] and order[2] are filled and
            // order[1] stays empty.
            if (!uid.empty()) order[i] = Order{static_cast<std::int32_t>(i), std::move(uid)};
        }
    });
}

}  // namespace Velmor
