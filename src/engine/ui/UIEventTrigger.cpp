/*
 * Returns the object's existing trigger or adds one, so repeated calls share it; a null object
 * gives null.
 */
#include "engine/ui/UIEventTrigger.h"

#include "engine/scene/GameObject.h"

namespace Engine {

UIEventTrigger* UIEventTrigger::Get(GameObject* object) {
    if (object == nullptr) return nullptr;
    if (auto* trigger = object->GetComponent<UIEventTrigger>()) return trigger;
    return object->AddComponent<UIEventTrigger>();
}

}  // namespace Engine
