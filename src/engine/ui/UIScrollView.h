#pragma once
// A scrolling area: its rectangle clips what is under it, and drags on it (or on anything inside
// it, buttons included) move its children along the allowed axis, kept within the content's
// bounds. ResetPosition() brings the content's top-left corner back to the view's.
#include <boost/json/object.hpp>

#include "engine/ui/UIEventReceiver.h"
#include "engine/ui/UIWidget.h"

namespace Engine {

enum class UIScrollMovement { Horizontal, Vertical, Unrestricted };

class UIScrollView : public UIWidget, public UIEventReceiver {
public:
    UIScrollMovement movement() const { return m_Movement; }
    void SetMovement(UIScrollMovement movement) { m_Movement = movement; }

    // Moves the content by a delta in the view's pixels (then keeps it within bounds).
    void Scroll(Vector2 delta);
    void ResetPosition();
    // The rectangle around every widget inside, in the view's local space; false when empty.
    bool ContentBounds(UIRect& bounds) const;

    bool ClipsChildren() const override { return true; }
    bool WantsDrag() const override { return true; }
    void OnUIDrag(Vector2 delta) override { Scroll(delta); }

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

protected:
    void Awake() override { SetCollider(true); }

private:
    void MoveChildren(Vector2 delta);
    void Restrict();

    UIScrollMovement m_Movement = UIScrollMovement::Vertical;
};

}  // namespace Engine
