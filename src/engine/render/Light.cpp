/*
 * Gives the light's direction and keeps its intensity, ambient share and colour in JSON; the
 * direction comes from the transform alone.
 */
#include "engine/render/Light.h"

#include "engine/resource/JsonFields.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {

Vector3 Light::Direction() const { return transform()->forward().Normalized(); }

Light* Light::Active() { return SceneManager::FindObjectOfType<Light>(); }

// Points down and towards +z; the length before normalizing is about 1.194, giving roughly (0.29,
// -0.84, 0.46).
Vector3 Light::DefaultDirection() { return Vector3{0.35f, -1.0f, 0.55f}.Normalized(); }

}  // namespace Engine

namespace Engine {

void Light::Read(const boost::json::object& in) {
    // Each field's current value is passed as the fallback for its key.
    m_Intensity = JsonFields::GetFloat(in, "intensity", m_Intensity);
    m_Ambient = JsonFields::GetFloat(in, "ambient", m_Ambient);
    m_Color = JsonFields::GetColor(in, "color", m_Color);
}

void Light::Write(boost::json::object& out) const {
    out["intensity"] = m_Intensity;
    out["ambient"] = m_Ambient;
    out["color"] = JsonFields::FromColor(m_Color);
}

}  // namespace Engine
