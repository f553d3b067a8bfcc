#pragma once
// Marks a scene object under the UI root as a panel with an explicit place in the drawing and
// touch order: its band first (higher in front), then its opening sequence (later in front). A
// panel nested in another one is drawn over the whole of its parent and ordered among its siblings
// the same way; inside a panel, widgets go by depth, then hierarchy order (see UIRoot).
#include <cstdint>

#include "engine/scene/Component.h"

namespace Engine {

class UIPanelOrder : public Component {
public:
    int band = 0;
    std::uint64_t sequence = 0;
};

}  // namespace Engine
