/*
 * Gives a widget its rectangle, pivot, inherited alpha and anchored layout. The rectangle is
 * measured from the pivot, which sits at the object's local origin, so size and pivot together fix
 * where the corners fall. LayoutAnchors decides whether UpdateAnchors runs; that takes the
 * target's world corners, brings them into the parent's space and derives a new size and local
 * position from them. SetAnchor and Read only store settings and mark the layout as pending.
 */
#include "engine/ui/UIWidget.h"

#include <cmath>

#include "engine/resource/JsonFields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UIRoot.h"

namespace Engine {

// Pivot values number a 3 by 3 grid row by row from the top left. Value 5 is column 2, row 1,
// giving x = 1 and y = 0.5, the middle of the right edge.
Vector2 UIWidget::pivotOffset() const {
    const int i = static_cast<int>(m_Pivot);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

float UIWidget::finalAlpha() const {
    float a = m_Color.a;
    // Multiplies in the alpha of each ancestor widget up to the top of the hierarchy: an own alpha
    // of 0.5 under one parent at 0.5 gives 0.25.
    for (const GameObject* o = gameObject()->parent(); o != nullptr; o = o->parent()) {
        if (const UIWidget* w = o->GetComponent<UIWidget>()) a *= w->alpha();
    }
    return a;
}

const UIWidget* UIWidget::ParentWidget() const {
    for (const GameObject* o = gameObject()->parent(); o != nullptr; o = o->parent()) {
        // The root test comes first, so a widget on the root's own object is not returned and the
        // search never leaves this UI.
        if (o->GetComponent<UIRoot>() != nullptr) return nullptr;
        if (const UIWidget* w = o->GetComponent<UIWidget>()) return w;
    }
    return nullptr;
}

UIRect UIWidget::localRect() const {
    const Vector2 p = pivotOffset();
    const float w = static_cast<float>(m_Width);
    const float h = static_cast<float>(m_Height);
    // With size 100 by 40 and pivot offset (0.5, 1), the rectangle runs from -50 to 50 across and
    // from -40 to 0 upwards.
    return UIRect{-p.x * w, -p.y * h, (1.0f - p.x) * w, (1.0f - p.y) * h};
}

void UIWidget::WorldCorners(Vector3 corners[4]) const {
    const UIRect r = localRect();
    const Transform* t = transform();
    // The order is bottom left, top left, top right, bottom right. UpdateAnchors relies on corners
    // 0 and 2 being opposite.
    corners[0] = t->TransformPoint({r.left, r.bottom, 0.0f});
    corners[1] = t->TransformPoint({r.left, r.top, 0.0f});
    corners[2] = t->TransformPoint({r.right, r.top, 0.0f});
    corners[3] = t->TransformPoint({r.right, r.bottom, 0.0f});
}

void UIWidget::SetAnchor(UIAnchorTarget target, float left, int leftOffset, float bottom, int bottomOffset, float right,
                         int rightOffset, float top, int topOffset) {
    m_AnchorTarget = target;
    // Makes the next LayoutAnchors apply the new anchors even in OnStart mode.
    m_AnchorsPending = true;
    leftAnchor = {left, leftOffset};
    bottomAnchor = {bottom, bottomOffset};
    rightAnchor = {right, rightOffset};
    topAnchor = {top, topOffset};
}

void UIWidget::LayoutAnchors() {
    // OnStart widgets are laid out once per pending request; the others on each call.
    if (m_AnchorUpdate == UIAnchorUpdate::OnStart && !m_AnchorsPending) return;
    UpdateAnchors();
}

void UIWidget::UpdateAnchors() {
    m_AnchorsPending = false;
    if (m_AnchorTarget == UIAnchorTarget::None) return;
    // The target's corners in world space.
    Vector3 corners[4];
    // A Parent anchor with no widget above it falls back to the root's screen rectangle, like the
    // remaining targets.
    const UIWidget* parentWidget = m_AnchorTarget == UIAnchorTarget::Parent ? ParentWidget() : nullptr;
    if (parentWidget != nullptr) {
        parentWidget->WorldCorners(corners);
    } else {
        const UIRoot* root = gameObject()->GetComponentInParent<UIRoot>();
        if (root == nullptr) return;
        root->ScreenWorldCorners(corners);
    }
    // Into the space of this widget's parent, where its local position lives.
    const Transform* parent = transform()->parent();
    // With no parent, world space already is the local position's space.
    for (Vector3& c : corners)
        if (parent != nullptr) c = parent->InverseTransformPoint(c);
    // Two opposite corners describe the target fully only while it is not rotated relative to this
    // widget's parent.
    const float tl = corners[0].x;
    const float tb = corners[0].y;
    const float tr = corners[2].x;
    const float tt = corners[2].y;
    // Each edge is a fraction of the target plus an offset. For a target from 0 to 200, left {0,
    // 10} and right {1, -10} give 10 and 190, so the width is 180.
    const float left = tl + (tr - tl) * leftAnchor.relative + static_cast<float>(leftAnchor.absolute);
    const float right = tl + (tr - tl) * rightAnchor.relative + static_cast<float>(rightAnchor.absolute);
    const float bottom = tb + (tt - tb) * bottomAnchor.relative + static_cast<float>(bottomAnchor.absolute);
    const float top = tb + (tt - tb) * topAnchor.relative + static_cast<float>(topAnchor.absolute);
    const int w = static_cast<int>(std::lround(right - left));
    const int h = static_cast<int>(std::lround(top - bottom));
    SetDimensions(w, h);
    const Vector2 p = pivotOffset();
    const Vector3 old = transform()->localPosition();
    // Uses the stored size rather than w and h, so the position agrees with whatever SetDimensions
    // kept. The pivot is placed inside the rectangle: left 10, width 180 and pivot x 0.5 give x =
    // 100. The depth along z is left alone.
    transform()->SetLocalPosition({left + p.x * static_cast<float>(m_Width), bottom + p.y * static_cast<float>(m_Height), old.z});
}

void UIWidget::MakePixelPerfect() {
    const Vector2 size = NaturalSize();
    SetDimensions(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)));
}

void UIWidget::Read(const boost::json::object& in) {
    m_Width = JsonFields::GetInt(in, "width", m_Width);
    m_Height = JsonFields::GetInt(in, "height", m_Height);
    SetDimensions(m_Width, m_Height);
    m_Pivot = UIFields::Pivot(JsonFields::GetString(in, "pivot", UIFields::PivotName(m_Pivot)), m_Pivot);
    m_Depth = JsonFields::GetInt(in, "depth", m_Depth);
    m_Color = JsonFields::GetColor(in, "color", m_Color);
    // A separate "alpha" overrides the one inside "color", so it must be read afterwards.
    if (in.contains("alpha")) m_Color.a = JsonFields::GetFloat(in, "alpha", m_Color.a);
    m_Collider = JsonFields::GetBool(in, "collider", m_Collider);
    // Unlike the fields above, a missing target or update mode falls back to a fixed default, not
    // to the current value.
    m_AnchorTarget = UIFields::AnchorTarget(JsonFields::GetString(in, "anchorTarget", "None"));
    m_AnchorUpdate = JsonFields::GetString(in, "anchorUpdate", "OnUpdate") == "OnStart" ? UIAnchorUpdate::OnStart
                                                                                    : UIAnchorUpdate::OnUpdate;
    m_AnchorsPending = true;
    leftAnchor = UIFields::Anchor(in, "leftAnchor", leftAnchor);
    rightAnchor = UIFields::Anchor(in, "rightAnchor", rightAnchor);
    bottomAnchor = UIFields::Anchor(in, "bottomAnchor", bottomAnchor);
    topAnchor = UIFields::Anchor(in, "topAnchor", topAnchor);
}

void UIWidget::Write(boost::json::object& out) const {
    out["width"] = m_Width;
    out["height"] = m_Height;
    out["pivot"] = UIFields::PivotName(m_Pivot);
    out["depth"] = m_Depth;
    out["color"] = JsonFields::FromColor(m_Color);
    out["collider"] = m_Collider;
    out["anchorTarget"] = UIFields::AnchorTargetName(m_AnchorTarget);
    out["anchorUpdate"] = m_AnchorUpdate == UIAnchorUpdate::OnStart ? "OnStart" : "OnUpdate";
    // Anchors are left out for an unanchored widget; on reading, each current anchor is passed as
    // the fallback.
    if (m_AnchorTarget != UIAnchorTarget::None) {
        out["leftAnchor"] = UIFields::FromAnchor(leftAnchor);
        out["rightAnchor"] = UIFields::FromAnchor(rightAnchor);
        out["bottomAnchor"] = UIFields::FromAnchor(bottomAnchor);
        out["topAnchor"] = UIFields::FromAnchor(topAnchor);
    }
}

}  // namespace Engine
