#pragma once
// A player of the room set or took back the ready flag ("bct_noti_ready").
// Read through Protocol::ReadyNotice.
#include <string>

#include "net/GameEvent.h"

namespace Velmor {

class BctNotiReady final : public GameEvent {
public:
    explicit BctNotiReady(boost::json::value packet);

    // True only for the exact state text "set".
    bool OnReady() const noexcept { return _stateOnReady; }
    const std::string& UID() const noexcept { return _uid; }

private:
    bool _stateOnReady = false;
    std::string _uid;
};

}  // namespace Velmor
