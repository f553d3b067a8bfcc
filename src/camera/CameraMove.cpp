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

    if (!(currentLookat == targetPos)) {
        const Engine::Vector3 step = (targetPos - currentLookat) * (dt / 0.5f);
        Engine::Vector3 candidate = currentLookat + step;
        // A long frame would carry the look point past its target: it lands on it instead.
        if (Engine::Vector3::Distance(candidate, targetPos) > Engine::Vector3::Distance(currentLookat, targetPos))
            candidate = targetPos;
        currentLookat = candidate;
        mMainCamera->transform()->LookAt(currentLookat);
    }

    const float fov = mMainCamera->fieldOfView();
    if (fov != targetFOV) {
        // At most the whole way: a long frame (a high time scale) would otherwise overshoot the
        // zoom and swing ever wider about it.
        float next = fov + (targetFOV - fov) * std::min(1.0f, dt * 3.0f);
        if (std::fabs(next - targetFOV) < 0.1f) next = targetFOV;
        mMainCamera->SetFieldOfView(next);
    }
}

}  // namespace Velmor
