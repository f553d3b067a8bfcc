#pragma once
// The touch picker of the board: the first frame of a single touch that does not start on the
// user interface is cast from the board camera against the colliders of the layer "Tiles"; the
// tile whose collider was hit goes to the game manager's tile dispatch.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Velmor {

class TileInfo;

class cTileSelection : public Engine::Component {
public:
    static constexpr const char* TILE_LAYER = "Tiles";
    bool IsTouch() const;
    void SetEnable(bool enable) { IsEnable = enable; }

    Engine::Vector3 TouchPosition;
    bool IsEnable = true;

protected:
    void Update() override;
};

}  // namespace Velmor
