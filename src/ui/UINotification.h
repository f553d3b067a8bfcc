#pragma once
// Base of the records of the UI notification bus (records live in Velmor::UIEvent). Listeners are
// found by the exact run-time type of the raised record.
namespace Velmor {

class UINotification {
public:
    virtual ~UINotification() = default;
};

}  // namespace Velmor
