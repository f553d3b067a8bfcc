#pragma once
// Base of list entries (lobby rooms, result rows): a component on the root of an entry resource,
// filled from a SlotData record. A resource without one gets a plain SlotBase.
#include <memory>

#include "engine/scene/Component.h"
#include "ui/SlotData.h"

namespace Velmor {

class SlotBase : public Engine::Component {
public:
    // Fills the entry from its record (may be null); empty in the base.
    virtual void Init(std::shared_ptr<SlotData> data) { (void)data; }

protected:
    void Start() override {}
};

}  // namespace Velmor
