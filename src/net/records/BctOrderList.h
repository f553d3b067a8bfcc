#pragma once
// The order of play ("bct_order_list"): members "0" to "3" of `order_list` name the players.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "net/GameEvent.h"

namespace Velmor {

class BctOrderList final : public GameEvent {
public:
    struct Order {
        std::int32_t pos = 0;   // place in the order, 0 first
        std::string uid;
    };

    explicit BctOrderList(boost::json::value packet);

    // Exactly four places; a place is empty where its member is missing or its text is empty.
    std::array<std::optional<Order>, 4> order;
};

}  // namespace Velmor
