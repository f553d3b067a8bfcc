#pragma once
// The board camera: keeps the camera turned toward what matters (the board's centre at rest, a
// walking piece while it walks), easing the look point toward its target and the field of view
// toward a target zoom. The camera's position never changes here; only its direction and field
// of view do.
//
// The rig is the object carrying this component; its child "Offset" holds the "Main Camera".
#include "core/MonoSingleton.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Velmor {

class CameraMove : public MonoSingleton<CameraMove> {
public:
    static constexpr float ZOOM_IN_FOV = 7.0f;
    static constexpr float ZOOM_OUT_FOV = 15.0f;
    static constexpr const char* OFFSET_PATH = "Offset";
    static constexpr const char* CAMERA_PATH = "Offset/Main Camera";

    // Follow `target` at the close zoom.
    void ZoomIn(Engine::GameObject* target);
    // Back to the board's centre at the rest zoom.
    void ZoomOut();

    Engine::GameObject* Offset() const { return mOffset.Get(); }
    Engine::Camera* MainCamera() const { return mMainCamera.Get(); }

    // What the walk sets directly at its start and end.
    Engine::Ref<Engine::GameObject> tTarget;
    float targetFOV = ZOOM_OUT_FOV;

    Engine::Vector3 TargetPos() const { return targetPos; }
    Engine::Vector3 CurrentLookat() const { return currentLookat; }

protected:
    void Start() override;
    void Update() override;

private:
    void FindParts();

    Engine::Ref<Engine::GameObject> mOffset;
    Engine::Ref<Engine::Camera> mMainCamera;
    Engine::Vector3 targetPos;
    Engine::Vector3 currentLookat;
};

}  // namespace Velmor
