#pragma once
// One building waiting in a tile's queue to be raised: the model, the slot it fills and the anchor
// it stands on.
#include <string>

#include "core/BuildingLevel.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Transform;
}

namespace Velmor {

struct BuildItemInfo {
    std::string Path;
    BuildingLevel SetBuilding = BuildingLevel::LAND;
    Engine::Ref<Engine::Transform> RefObj;
};

}  // namespace Velmor
