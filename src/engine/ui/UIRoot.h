#pragma once
// The root of the user interface ("UI Root"). It measures the UI in virtual pixels: 720 high, as
// wide as the screen's aspect makes it, origin at the centre, y up, scaled to the window. It owns
// the UI camera (an orthographic camera on the layer "UI", drawn over the board), draws its widgets
// and UI-layer models, and hands touches to the topmost widget under them.
//
// Drawing and touch order: a panel is an object with a UIPanelOrder, drawn by its band (higher in
// front), then its opening sequence (later in front); a panel inside another is drawn over the
// whole of its parent. Root children without a panel order are drawn below the panels, farthest
// z first (one at z = -1000 is in front of the ones at 0). Inside a panel (or such a child),
// widgets by depth, then hierarchy order; models on the layer "UI" are drawn over its widgets. A touch goes to the topmost
// active widget with a collider under it (inside the clip of any scroll view around it); a touch
// that finds none belongs to the 3D scene.
#include <string>
#include <vector>

#include <boost/json/object.hpp>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class UIWidget;

class UIRoot : public Component {
public:
    static constexpr int DEFAULT_HEIGHT = 720;
    static constexpr float DRAG_THRESHOLD = 10.0f;   // screen pixels before a press becomes a drag

    int manualHeight() const { return m_ManualHeight; }
    void SetManualHeight(int height) { m_ManualHeight = height > 0 ? height : DEFAULT_HEIGHT; }
    float virtualHeight() const { return static_cast<float>(m_ManualHeight); }
    float virtualWidth() const;
    // Screen pixels per virtual pixel.
    float pixelScale() const;

    Camera* uiCamera() const { return m_Camera.Get(); }
    // The virtual screen's corners in world space: bottom-left, top-left, top-right, bottom-right.
    void ScreenWorldCorners(Vector3 corners[4]) const;
    // Screen pixels (top-left origin) to the root's virtual pixels (centre origin, y up), and back.
    Vector2 ScreenToUI(Vector2 screen) const;
    Vector2 UIToScreen(Vector3 world) const;

    // Where a widget object's rectangle centre is on the screen (UI automation clicks there);
    // false for an object without a widget or under no root.
    static bool ScreenCenter(const GameObject* object, Vector2& screenPoint);

    // The UI tree as text, one object a line, indented by depth in the hierarchy: name, whether
    // active, and for widgets their kind, depth, size and screen centre (UI automation's dump).
    std::string DumpTree() const;

    // The topmost widget object with a collider at a screen point, or nullptr.
    GameObject* Raycast(Vector2 screenPoint) const;

    // One widget in drawing order, with what the hierarchy adds to it.
    struct Entry {
        const UIWidget* widget = nullptr;
        float alpha = 1.0f;
        DrawClip clip;
    };
    std::vector<Entry> CollectWidgets() const;

    // Draws the widgets and UI-layer models (the UI camera's pass).
    void Draw(const Camera& camera, DrawList& out) const;

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

    // Every active root; the first one.
    static std::vector<UIRoot*> All();
    static UIRoot* Find();
    // Whether a screen point is over a touchable widget of any root.
    static bool IsPointerOverUI(Vector2 screenPoint);
    // The widget object under the pointer (finger 0 or the mouse), and the selected one (the last
    // pressed; text inputs take keys while selected).
    static GameObject* hoveredObject();
    static GameObject* selectedObject();
    static void SetSelected(GameObject* object);

    // Frame steps, run by the presentation systems.
    static void ProcessInput();   // Input phase, after Input::BeginFrame
    static void UpdateLayout();   // LateUpdate phase: grids and anchors
    // Forgets the touch state (world reset).
    static void ResetState();

protected:
    void Awake() override;

private:
    void EnsureCamera();

    int m_ManualHeight = DEFAULT_HEIGHT;
    Ref<Camera> m_Camera;
};

}  // namespace Engine
