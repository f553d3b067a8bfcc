/*
 * Turns a fresh single touch into at most one call of the selectTile hook in BoardLinks. Update
 * passes the touch through a chain of tests, and the first that fails ends the frame without a
 * selection.
 */
#include "board/cTileSelection.h"

#include "board/BoardLinks.h"
#include "board/TileInfo.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIRoot.h"

namespace Velmor {

bool cTileSelection::IsTouch() const {
    return IsEnable && Engine::Input::touchCount() == 1 && Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Began;
}

void cTileSelection::Update() {
    if (!IsTouch()) return;
    const Engine::Vector2 p = Engine::Input::GetTouch(0).position;
    TouchPosition = Engine::Vector3{p.x, p.y, 0.0f};

    // The interface is asked first so that a tap on a button does not also pick the tile behind
    // it.
    for (Engine::UIRoot* root : Engine::UIRoot::All()) {
        if (root->gameObject()->activeInHierarchy() && root->Raycast(p) != nullptr) {
            Engine::Log::Info("Hit ray : UI => return");
            return;
        }
    }
    Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return;
    Engine::RaycastHit hit;
    const int layer = Engine::LayerMask::NameToLayer(TILE_LAYER);
    // An unknown layer has no bit to build a mask from.
    if (layer < 0) return;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(p), hit, Engine::Physics::INFINITE,
                                  Engine::LayerMask::Bit(layer)))
        return;
    // The collider belongs to a direct child of the object that carries TileInfo.
    Engine::Transform* parent = hit.transform() != nullptr ? hit.transform()->parent() : nullptr;
    TileInfo* tile = parent != nullptr ? parent->gameObject()->GetComponent<TileInfo>() : nullptr;
    if (tile == nullptr) return;
    if (auto& select = BoardLinks::Get().selectTile) select(*tile);
    Engine::Log::Info(tile->TileData.Name);
}

}  // namespace Velmor
