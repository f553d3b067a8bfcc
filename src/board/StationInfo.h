#pragma once
// The point of a tile where pieces stand: whether the tile's model has one, and its anchor.
#include "engine/scene/Ref.h"

namespace Engine {
class Transform;
}

namespace Velmor {

struct StationInfo {
    bool bExist = false;
    Engine::Ref<Engine::Transform> transform;
};

}  // namespace Velmor
