/*
 * Scrolls by shifting the view's direct children while the view itself stays put, so the scroll
 * position is kept nowhere but in their local positions. A drag enters through Scroll, which drops
 * the locked axis, moves the children and then has Restrict measure where they ended up and pull
 * them back. ContentBounds does that measuring for Restrict and ResetPosition, afresh on each call
 * and in the same local space as localRect.
 */
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/resource/JsonFields.h"
#include "engine/scene/Transform.h"

namespace Engine {

// Starts from the children, so the view's own rectangle never counts as content. When no enabled
// widget is found, bounds is left untouched, so callers must check the result first.
bool UIScrollView::ContentBounds(UIRect& bounds) const {
    bool any = false;
    const Transform* self = transform();
    for (const auto& child : gameObject()->childObjects()) {
        child->VisitHierarchy(
            [&](GameObject* o) {
                for (const UIWidget* w : o->GetComponents<UIWidget>()) {
                    if (!w->enabled()) continue;
                    Vector3 corners[4];
                    w->WorldCorners(corners);
                    for (const Vector3& c : corners) {
                        const Vector3 p = self->InverseTransformPoint(c);
                        // The first corner seeds the box. Starting from zeros would stretch the
                        // bounds to the view's origin even when all content lies to one side of
                        // it.
                        if (!any) {
                            bounds = UIRect{p.x, p.y, p.x, p.y};
                            any = true;
                        }
                        bounds.left = std::min(bounds.left, p.x);
                        bounds.right = std::max(bounds.right, p.x);
                        bounds.bottom = std::min(bounds.bottom, p.y);
                        bounds.top = std::max(bounds.top, p.y);
                    }
                }
            },
            false);
    }
    return any;
}

void UIScrollView::MoveChildren(Vector2 delta) {
    if (delta.x == 0.0f && delta.y == 0.0f) return;
    // Descendants follow their parents, so moving them here as well would shift them twice.
    for (Transform* child : transform()->children()) child->SetLocalPosition(child->localPosition() + Vector3{delta.x, delta.y, 0.0f});
}

void UIScrollView::Scroll(Vector2 delta) {
    if (m_Movement == UIScrollMovement::Horizontal) delta.y = 0.0f;
    if (m_Movement == UIScrollMovement::Vertical) delta.x = 0.0f;
    MoveChildren(delta);
    // Runs after the move, so an overshoot is corrected within the same call.
    Restrict();
}

// Content smaller than the view sits at its top-left; larger content may not leave a gap.
void UIScrollView::Restrict() {
    UIRect content;
    if (!ContentBounds(content)) return;
    const UIRect view = localRect();
    Vector2 fix;
    if (m_Movement != UIScrollMovement::Vertical) {
        // With a view from -100 to 100 and content from -80 to 220, the left gap gives fix.x =
        // -100 - -80 = -20. Content wider than the view can't leave a gap on both sides, so one
        // correction is enough.
        if (content.Width() <= view.Width()) fix.x = view.left - content.left;
        else if (content.left > view.left) fix.x = view.left - content.left;
        else if (content.right < view.right) fix.x = view.right - content.right;
    }
    if (m_Movement != UIScrollMovement::Horizontal) {
        if (content.Height() <= view.Height()) fix.y = view.top - content.top;
        else if (content.top < view.top) fix.y = view.top - content.top;
        else if (content.bottom > view.bottom) fix.y = view.bottom - content.bottom;
    }
    MoveChildren(fix);
}

void UIScrollView::ResetPosition() {
    UIRect content;
    if (!ContentBounds(content)) return;
    const UIRect view = localRect();
    Vector2 fix;
    if (m_Movement != UIScrollMovement::Vertical) fix.x = view.left - content.left;
    if (m_Movement != UIScrollMovement::Horizontal) fix.y = view.top - content.top;
    MoveChildren(fix);
}

void UIScrollView::Read(const boost::json::object& in) {
    UIWidget::Read(in);
    // Comes after the base read so that the collider ends up on whatever the base did; touches
    // only reach widgets that have one.
    SetCollider(true);
    // Its rectangle clips the content and takes the drags: without a size that is the default
    // 100 x 100 box, which hides a list and its touches (an authoring slip worth a line).
    if (!in.contains("width") || !in.contains("height"))
        Log::Warning("UIScrollView on \"" + name() + "\" has no width or height: it clips to " +
                     std::to_string(width()) + " x " + std::to_string(height()));
    const std::string m = JsonFields::GetString(in, "movement", "Vertical");
    // A missing or unknown name becomes Vertical, replacing any movement set earlier.
    m_Movement = m == "Horizontal" ? UIScrollMovement::Horizontal
                 : m == "Unrestricted" ? UIScrollMovement::Unrestricted : UIScrollMovement::Vertical;
}

void UIScrollView::Write(boost::json::object& out) const {
    UIWidget::Write(out);
    out["movement"] = m_Movement == UIScrollMovement::Horizontal     ? "Horizontal"
                      : m_Movement == UIScrollMovement::Unrestricted ? "Unrestricted" : "Vertical";
}

}  // namespace Engine
