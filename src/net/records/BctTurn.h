#pragma once
// A turn begins ("bct_turn").
#include <string>

#include "net/GameEvent.h"

namespace Velmor {

class BctTurn final : public GameEvent {
public:
    explicit BctTurn(boost::json::value packet);

    std::string OwnerUID;        // whose turn it is
    bool IsDoubleTurn = false;   // the same player plays again after a double
};

}  // namespace Velmor
