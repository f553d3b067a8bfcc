#include "camera/CameraMove.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Velmor {

void CameraMove::ZoomIn(Engine::GameObject* target) {
    tTarget = target;
    targetFOV = ZOOM_IN_FOV;
}

void CameraMove::ZoomOut() {
    targetFOV = ZOOM_OUT_FOV;
    tTarget = nullptr;
}

void CameraMove::FindParts() {
    mOffset = gameObject()->Find(OFFSET_PATH);
    Engine::GameObject* cam = gameObject()->Find(CAMERA_PATH);
    mMainCamera = cam != nullptr ? cam->GetComponent<Engine::Camera>() : nullptr;
    if (!mMainCamera) Engine::Log::Error("CameraMove: no camera at " + std::string(CAMERA_PATH));
}

void CameraMove::Start() {
    FindParts();
    targetPos = Engine::Vector3::zero();
    currentLookat = Engine::Vector3::zero();
    if (mMainCamera) mMainCamera->transform()->LookAt(currentLookat);
}

void CameraMove::Update() {
    if (!mMainCamera) return;
    const float dt = Engine::Time::deltaTime();
    Engine::GameObject* target = tTarget.Get();
    targetPos = target != nullptr ? target->transform()->position() : Engine::Vector3::zero();

    // Both ease by a share of what is left per frame; a long frame (a slow machine, a raised time
    // scale) takes at most all of it, so neither can swing past its target and grow from there.
    if (!(currentLookat == targetPos)) {
        const float share = std::min(1.0f, dt / 0.5f);
        currentLookat = share >= 1.0f ? targetPos : currentLookat + (targetPos - currentLookat) * share;
        mMainCamera->transform()->LookAt(currentLookat);
    }

    const float fov = mMainCamera->fieldOfView();
    if (fov != targetFOV) {
        float next = fov + (targetFOV - fov) * std::min(1.0f, dt * 3.0f);
        if (std::fabs(next - targetFOV) < 0.1f) next = targetFOV;
        mMainCamera->SetFieldOfView(next);
    }
}

}  // namespace Velmor
