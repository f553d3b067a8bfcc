/*
 * Ties a component to its game object and its routines. Name, transform, activity and messages are
 * answered through the game object, with a fallback while there is none; routines go to the
 * scheduler with this component as owner.
 */
#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/ComponentLifecycle.h"

namespace Engine {

Component::~Component() { RoutineScheduler::StopAllOf(this); }

Transform* Component::transform() const { return m_GameObject != nullptr ? m_GameObject->transform() : nullptr; }

const std::string& Component::name() const {
    // Returned by reference, so the empty name must outlive the call.
    static const std::string none;
    return m_GameObject != nullptr ? m_GameObject->name() : none;
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    // Set before Sync, which compares this flag with what was already delivered.
    m_Enabled = enabled;
    if (m_GameObject != nullptr) ComponentLifecycle::Sync(this);
}

bool Component::isActiveAndEnabled() const {
    return m_Enabled && !m_Destroyed && m_GameObject != nullptr && m_GameObject->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        Log::Warning("StartCoroutine: \"" + name() + "\" is not active; the routine is not started");
        // The refused routine is destroyed with the parameter; its body never ran, since routines
        // begin suspended.
        return {};
    }
    return RoutineScheduler::Start(std::move(routine), this);
}

void Component::StopCoroutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllCoroutines() { RoutineScheduler::StopAllOf(this); }

void Component::SendMessage(const std::string& message, const std::string& arg) const {
    if (m_GameObject != nullptr) m_GameObject->SendMessage(message, arg);
}

}  // namespace Engine
