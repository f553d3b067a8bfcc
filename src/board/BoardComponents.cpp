/*
 * Registers the board's components and the camera mover under fixed names, through which prefab
 * documents can refer to them.
 */
#include "board/BoardComponents.h"

#include "board/AnimatorEvent.h"
#include "board/BuildingInfo.h"
#include "board/DiceUI.h"
#include "board/TileInfo.h"
#include "board/cTileSelection.h"
#include "camera/CameraMove.h"
#include "engine/resource/ComponentRegistry.h"

namespace Velmor {

void BoardComponents::Register() {
    // Each string is the lookup key, independent of the C++ type name, so renaming a class must
    // leave it unchanged.
    Engine::ComponentRegistry::Register<TileInfo>("TileInfo");
    Engine::ComponentRegistry::Register<BuildingInfo>("BuildingInfo");
    Engine::ComponentRegistry::Register<AnimatorEvent>("AnimatorEvent");
    Engine::ComponentRegistry::Register<cTileSelection>("cTileSelection");
    Engine::ComponentRegistry::Register<DiceUI>("DiceUI");
    Engine::ComponentRegistry::Register<CameraMove>("CameraMove");
}

}  // namespace Velmor
