#pragma once
// A camera: where the scene is seen from and how it maps to the screen. Perspective (field of view
// in degrees, vertical) or orthographic (half the view height in world units). Cameras draw in
// order of depth, the higher over the lower; each draws only the layers of its culling mask.
//
// Screen points are pixels with the origin top-left and y down; WorldToScreenPoint gives the
// distance in front of the camera as z. Space is left-handed, the camera looking along its
// forward (+z) axis. A new camera draws every layer but "UI".
#include <functional>
#include <vector>

#include <boost/json/object.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Affine.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

namespace Engine {

class DrawList;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    float fieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return m_Near; }
    void SetNearClipPlane(float distance) { m_Near = distance > 1e-4f ? distance : 1e-4f; }
    float farClipPlane() const { return m_Far; }
    void SetFarClipPlane(float distance) { m_Far = distance; }
    bool orthographic() const { return m_Orthographic; }
    void SetOrthographic(bool orthographic) { m_Orthographic = orthographic; }
    float orthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float halfHeight) { m_OrthographicSize = halfHeight; }
    int cullingMask() const { return m_CullingMask; }
    void SetCullingMask(int mask) { m_CullingMask = mask; }
    float depth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }
    CameraClearFlags clearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_ClearFlags = flags; }
    Color backgroundColor() const { return m_Background; }
    void SetBackgroundColor(Color color) { m_Background = color; }

    // Screen size the camera maps to (the render device's output).
    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const { return pixelWidth() / pixelHeight(); }

    Ray ScreenPointToRay(Vector2 screenPoint) const;
    Ray ScreenPointToRay(Vector3 screenPoint) const { return ScreenPointToRay(Vector2{screenPoint.x, screenPoint.y}); }
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // A screen point (z = distance in front of the camera) back to world space.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    // The view of the camera for one frame: world → camera space and camera space → screen.
    struct View {
        Affine worldToCamera;
        Vector3 position;
        float width = 1.0f;
        float height = 1.0f;
        float scaleX = 1.0f;   // screen pixels per unit of x/z (perspective) or of x (orthographic)
        float scaleY = 1.0f;
        bool orthographic = false;
        float nearPlane = 0.3f;
        float farPlane = 1000.0f;

        Vector3 ToCamera(Vector3 world) const { return worldToCamera.Point(world); }
        // Camera space to screen (x, y pixels; z the depth). Points behind the near plane give garbage.
        Vector3 Project(Vector3 cameraSpace) const;
    };
    View MakeView() const;

    // Replaces the camera's scene drawing (the UI root draws its widgets this way).
    using Pass = std::function<void(const Camera&, DrawList&)>;
    void SetCustomPass(Pass pass) { m_Pass = std::move(pass); }
    const Pass& customPass() const { return m_Pass; }

    // The board camera: the active camera named "Main Camera", else the first active perspective one.
    static Camera* main();
    // Active, enabled cameras in drawing order (depth, then hierarchy order).
    static std::vector<Camera*> allCameras();

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

private:
    float m_FieldOfView = 60.0f;
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 5.0f;
    int m_CullingMask = ~LayerMask::Bit(LayerMask::UI);   // the UI camera draws "UI"
    float m_Depth = 0.0f;
    CameraClearFlags m_ClearFlags = CameraClearFlags::SolidColor;
    Color m_Background{0.19f, 0.30f, 0.47f, 1.0f};
    Pass m_Pass;
};

}  // namespace Engine
