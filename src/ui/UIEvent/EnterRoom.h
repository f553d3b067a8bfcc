#pragma once
// A fresh picture of the local player's room arrived (someone entered).
#include <boost/json/value.hpp>

#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class EnterRoom final : public UINotification {
public:
    // The message is taken for symmetry with the other room records; nothing is read from it.
    explicit EnterRoom(const boost::json::value& message) { (void)message; }
};

}  // namespace Velmor::UIEvent
