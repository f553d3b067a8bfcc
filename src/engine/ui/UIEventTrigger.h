#pragma once
// Callbacks for the touches on a widget object, for code that wants them without a button (the
// roll button's hold and release). Get() adds one to an object that has none.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/UICallbackList.h"
#include "engine/ui/UIEventReceiver.h"

namespace Engine {

class UIEventTrigger : public Component, public UIEventReceiver {
public:
    UICallbackList onPress;
    UICallbackList onRelease;
    UICallbackList onClick;
    UICallbackList onSelect;
    UICallbackList onDeselect;
    // Drags reach this object only while set.
    std::function<void(Vector2)> onDrag;

    static UIEventTrigger* Get(GameObject* object);

    void OnUIPress(bool pressed) override { (pressed ? onPress : onRelease).Invoke(); }
    void OnUIClick() override { onClick.Invoke(); }
    bool WantsDrag() const override { return static_cast<bool>(onDrag); }
    void OnUIDrag(Vector2 delta) override {
        if (onDrag) onDrag(delta);
    }
    void OnUISelect(bool selected) override { (selected ? onSelect : onDeselect).Invoke(); }
};

}  // namespace Engine
