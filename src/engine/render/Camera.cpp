/*
 * Converts between world and screen positions, finds the cameras of the scene, and reads and
 * writes camera settings as JSON. The conversions begin with MakeView, which gathers position,
 * inverse placement, screen size and pixel scale into a View; Project applies it forwards, while
 * ScreenToWorldPoint and ScreenPointToRay undo the same steps. A View is a snapshot, so it must be
 * made again after the camera, its settings or the screen size change.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Graphics.h"
#include "engine/resource/JsonFields.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {

// The limits keep the tangent in MakeView usable: 0 degrees would make it zero and divide by it,
// and 180 would send it towards infinity.
void Camera::SetFieldOfView(float degrees) { m_FieldOfView = std::clamp(degrees, 0.01f, 179.0f); }

// At least one pixel, because the scales derived from the height are divisors when going from
// screen to world.
float Camera::pixelWidth() const { return static_cast<float>(std::max(1, Graphics::ScreenWidth())); }
float Camera::pixelHeight() const { return static_cast<float>(std::max(1, Graphics::ScreenHeight())); }

Camera::View Camera::MakeView() const {
    View view;
    // The camera's own axes without scale: a camera's scale must not warp the picture.
    const Quaternion rotation = transform()->rotation();
    view.position = transform()->position();
    Affine cameraToWorld;
    cameraToWorld.axisX = rotation * Vector3::right();
    cameraToWorld.axisY = rotation * Vector3::up();
    cameraToWorld.axisZ = rotation * Vector3::forward();
    cameraToWorld.origin = view.position;
    // The result is not checked: axes turned by a unit rotation have determinant 1, so the inverse
    // exists.
    cameraToWorld.Inverse(view.worldToCamera);
    view.width = pixelWidth();
    view.height = pixelHeight();
    view.orthographic = m_Orthographic;
    view.nearPlane = m_Near;
    view.farPlane = m_Far;
    if (m_Orthographic) {
        // The size is half the visible height in world units: size 5 on a screen 1000 pixels high
        // gives 100 pixels per unit.
        const float half = m_OrthographicSize > 1e-6f ? m_OrthographicSize : 1e-6f;
        view.scaleY = view.height * 0.5f / half;
        view.scaleX = view.scaleY;
    } else {
        // Dividing by 360 gives half the angle in radians. At 90 degrees the tangent is 1, so a
        // height of 1000 gives a scale of 500.
        const float tanHalf = std::tan(m_FieldOfView * std::numbers::pi_v<float> / 360.0f);
        view.scaleY = view.height * 0.5f / tanHalf;
        view.scaleX = view.scaleY;
    }
    return view;
}

Vector3 Camera::View::Project(Vector3 c) const {
    if (orthographic) return {width * 0.5f + c.x * scaleX, height * 0.5f - c.y * scaleY, c.z};
    // Points at or behind the camera are divided by a tiny positive depth, which keeps the result
    // finite but meaningless as a position. The returned z is the real depth, so callers can
    // recognise them.
    const float z = c.z > 1e-6f ? c.z : 1e-6f;
    return {width * 0.5f + c.x / z * scaleX, height * 0.5f - c.y / z * scaleY, c.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const View view = MakeView();
    return view.Project(view.ToCamera(world));
}

// screen.z is the depth along the camera's forward axis, not the distance to the point. On a 1000
// by 1000 screen at 90 degrees, (750, 500, 10) gives dx 0.5 and the local point (5, 0, 10), which
// Project takes back to x 750.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const View view = MakeView();
    const Quaternion rotation = transform()->rotation();
    const float dx = (screen.x - view.width * 0.5f) / view.scaleX;
    const float dy = (view.height * 0.5f - screen.y) / view.scaleY;
    const Vector3 local = m_Orthographic ? Vector3{dx, dy, screen.z} : Vector3{dx * screen.z, dy * screen.z, screen.z};
    return view.position + rotation * local;
}

Ray Camera::ScreenPointToRay(Vector2 p) const {
    const View view = MakeView();
    const Quaternion rotation = transform()->rotation();
    const float dx = (p.x - view.width * 0.5f) / view.scaleX;
    const float dy = (view.height * 0.5f - p.y) / view.scaleY;
    if (m_Orthographic) {
        const Vector3 origin = view.position + rotation * Vector3{dx, dy, m_Near};
        return Ray(origin, rotation * Vector3::forward());
    }
    // The direction has depth 1 along the forward axis, so multiplying by m_Near lands on the near
    // plane. A normalised one would fall short of it away from the centre.
    const Vector3 dir = rotation * Vector3{dx, dy, 1.0f};
    return Ray(view.position + dir * m_Near, dir);   // from the near plane
}

// An enabled camera on an object named "Main Camera" wins, orthographic or not. Otherwise it is
// the first enabled perspective camera visited, and null when there is none.
Camera* Camera::main() {
    Camera* named = nullptr;
    Camera* first = nullptr;
    SceneManager::VisitAll(
        [&](GameObject* o) {
            if (named != nullptr) return;
            for (Camera* c : o->GetComponents<Camera>()) {
                if (!c->isActiveAndEnabled()) continue;
                if (o->name() == "Main Camera") named = c;
                if (first == nullptr && !c->orthographic()) first = c;
            }
        },
        false);
    return named != nullptr ? named : first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = SceneManager::FindObjectsOfType<Camera>();
    // Ascending depth; the stable sort keeps cameras of equal depth in the order they were found.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

}  // namespace Engine

namespace Engine {

void Camera::Read(const boost::json::object& in) {
    // Goes through the setter so that a value from the file is clamped as well.
    SetFieldOfView(JsonFields::GetFloat(in, "fieldOfView", m_FieldOfView));
    SetNearClipPlane(JsonFields::GetFloat(in, "nearClipPlane", m_Near));
    m_Far = JsonFields::GetFloat(in, "farClipPlane", m_Far);
    m_Orthographic = JsonFields::GetBool(in, "orthographic", m_Orthographic);
    m_OrthographicSize = JsonFields::GetFloat(in, "orthographicSize", m_OrthographicSize);
    // The mask as a number or as a list of layer names.
    if (const boost::json::array* layers = JsonFields::GetArray(in, "cullingMask")) {
        // The list replaces the old mask: layers it does not name are off, and an empty list gives
        // 0.
        int mask = 0;
        for (const boost::json::value& v : *layers)
            if (v.is_string()) mask |= LayerMask::Bit(LayerMask::NameToLayer(std::string(v.as_string())));
        m_CullingMask = mask;
    } else {
        m_CullingMask = JsonFields::GetInt(in, "cullingMask", m_CullingMask);
    }
    m_Depth = JsonFields::GetFloat(in, "depth", m_Depth);
    // Unlike the other fields, this one does not default to the current value: an absent or
    // unknown text gives SolidColor.
    const std::string clear = JsonFields::GetString(in, "clearFlags", "SolidColor");
    m_ClearFlags = clear == "Depth" ? CameraClearFlags::Depth
                   : clear == "Nothing" ? CameraClearFlags::Nothing : CameraClearFlags::SolidColor;
    m_Background = JsonFields::GetColor(in, "backgroundColor", m_Background);
}

void Camera::Write(boost::json::object& out) const {
    out["fieldOfView"] = m_FieldOfView;
    out["nearClipPlane"] = m_Near;
    out["farClipPlane"] = m_Far;
    out["orthographic"] = m_Orthographic;
    out["orthographicSize"] = m_OrthographicSize;
    // Written as a number even if it was read from layer names; Read takes both forms.
    out["cullingMask"] = m_CullingMask;
    out["depth"] = m_Depth;
    out["clearFlags"] = m_ClearFlags == CameraClearFlags::Depth     ? "Depth"
                        : m_ClearFlags == CameraClearFlags::Nothing ? "Nothing" : "SolidColor";
    out["backgroundColor"] = JsonFields::FromColor(m_Background);
}

}  // namespace Engine
