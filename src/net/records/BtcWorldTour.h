#pragma once
// A player is to pick a world-tour destination ("bct_worldtour").
#include <string>

#include "net/GameEvent.h"

namespace Velmor {

class BtcWorldTour final : public GameEvent {
public:
    explicit BtcWorldTour(boost::json::value packet);

    const std::string& Owner() const noexcept { return _owner; }

private:
    std::string _owner;
};

}  // namespace Velmor
