#pragma once
// What a component on a widget object can hear from the UI's touch handling. A component takes
// part by deriving from this besides Component; the UI root finds it with GetComponents.
#include "engine/math/Vector2.h"

namespace Engine {

class UIEventReceiver {
public:
    virtual ~UIEventReceiver() = default;

    // A touch went down on the object (true) or came up after going down on it (false).
    virtual void OnUIPress(bool pressed) { (void)pressed; }
    // Press and release on the object without dragging.
    virtual void OnUIClick() {}
    // Drags go to the nearest receiver, on the object or above it, that wants them; `delta` in
    // virtual UI pixels (y up).
    virtual bool WantsDrag() const { return false; }
    virtual void OnUIDrag(Vector2 delta) { (void)delta; }
    virtual void OnUIDragEnd() {}
    // The object became (true) or stopped being (false) the selected one (text inputs).
    virtual void OnUISelect(bool selected) { (void)selected; }
};

}  // namespace Engine
