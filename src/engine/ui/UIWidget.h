#pragma once
// Base of every widget: a rectangle (width × height around a pivot) in the UI's virtual pixels,
// a drawing depth, a colour whose alpha multiplies down the hierarchy, optional anchors and an
// optional collider that makes it a target for touches. A plain UIWidget draws nothing (a
// container, an invisible touch blocker); sprites, labels and textures derive from it.
//
// Anchors set the rectangle from a target's: each edge is a relative point of the target's
// matching extent (0 left/bottom, 0.5 centre, 1 right/top) plus an offset in pixels. The target is
// the parent's rectangle (the nearest ancestor widget; the screen under the UI root) or the screen.
#include <string>

#include <boost/json/object.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

class UIDrawContext;

enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
enum class UIAnchorTarget { None, Parent, Screen };
// When anchors apply: at every layout step, or once after they are set (then tweens may move the widget).
enum class UIAnchorUpdate { OnUpdate, OnStart };

struct UIAnchor {
    float relative = 0.0f;
    int absolute = 0;
};

// A rectangle in some space: left, bottom, right, top.
struct UIRect {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
    bool Contains(Vector2 p) const { return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top; }
};

class UIWidget : public Component {
public:
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    void SetWidth(int width) { m_Width = width > 0 ? width : 0; }
    void SetHeight(int height) { m_Height = height > 0 ? height : 0; }
    void SetDimensions(int width, int height) {
        SetWidth(width);
        SetHeight(height);
    }
    UIPivot pivot() const { return m_Pivot; }
    void SetPivot(UIPivot pivot) { m_Pivot = pivot; }
    // The pivot as factors: x 0 left .. 1 right, y 0 bottom .. 1 top.
    Vector2 pivotOffset() const;

    int depth() const { return m_Depth; }
    void SetDepth(int depth) { m_Depth = depth; }
    Color color() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    float alpha() const { return m_Color.a; }
    void SetAlpha(float alpha) { m_Color.a = alpha; }
    // Own alpha times that of every widget above it.
    float finalAlpha() const;

    // Touch target: hit testing considers only widgets with a collider.
    bool collider() const { return m_Collider; }
    void SetCollider(bool collider) { m_Collider = collider; }

    // Anchoring.
    UIAnchorTarget anchorTarget() const { return m_AnchorTarget; }
    void SetAnchorTarget(UIAnchorTarget target) {
        m_AnchorTarget = target;
        m_AnchorsPending = true;
    }
    UIAnchor leftAnchor;
    UIAnchor rightAnchor;
    UIAnchor bottomAnchor;
    UIAnchor topAnchor;
    // Anchors all four edges to the parent with these relative factors and offsets.
    void SetAnchor(UIAnchorTarget target, float left, int leftOffset, float bottom, int bottomOffset, float right,
                   int rightOffset, float top, int topOffset);
    UIAnchorUpdate anchorUpdate() const { return m_AnchorUpdate; }
    void SetAnchorUpdate(UIAnchorUpdate mode) { m_AnchorUpdate = mode; }
    // Applies the anchors now.
    void UpdateAnchors();
    // The layout step: anchors that update every frame, or that were set since they last applied.
    void LayoutAnchors();

    // The rectangle in the object's local space, and its corners in world (UI) space:
    // bottom-left, top-left, top-right, bottom-right.
    UIRect localRect() const;
    void WorldCorners(Vector3 corners[4]) const;

    // The widget's natural size (a sprite's pixels, a texture's, a label's text).
    virtual Vector2 NaturalSize() const { return {static_cast<float>(m_Width), static_cast<float>(m_Height)}; }
    // Sets the size to the natural size.
    virtual void MakePixelPerfect();
    // Adds the widget's drawing; `alpha` is its final alpha.
    virtual void Fill(UIDrawContext& context, float alpha) const {
        (void)context;
        (void)alpha;
    }

    // Whether the widget clips what is below it to its rectangle (scroll views).
    virtual bool ClipsChildren() const { return false; }

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

protected:
    // The nearest widget above this one, or nullptr.
    const UIWidget* ParentWidget() const;

private:
    int m_Width = 100;
    int m_Height = 100;
    UIPivot m_Pivot = UIPivot::Center;
    int m_Depth = 0;
    Color m_Color = Color::white();
    bool m_Collider = false;
    UIAnchorTarget m_AnchorTarget = UIAnchorTarget::None;
    UIAnchorUpdate m_AnchorUpdate = UIAnchorUpdate::OnUpdate;
    bool m_AnchorsPending = true;
};

}  // namespace Engine
