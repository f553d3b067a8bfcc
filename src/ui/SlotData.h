#pragma once
// Base of the input records of list entries (SlotBase).
#include <memory>

namespace Velmor {

class SlotData {
public:
    virtual ~SlotData() = default;
};

using SlotDataPtr = std::shared_ptr<SlotData>;

}  // namespace Velmor
