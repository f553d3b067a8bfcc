#pragma once
// The scene's directional light: it shines along its object's forward axis. The first active
// light found lights every lit mesh; without one a default light from above and front is used.
#include <boost/json/object.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

class Light : public Component {
public:
    static constexpr float DEFAULT_AMBIENT = 0.45f;

    float intensity() const { return m_Intensity; }
    void SetIntensity(float intensity) { m_Intensity = intensity; }
    // The share of a colour that shows even on faces turned away from the light.
    float ambient() const { return m_Ambient; }
    void SetAmbient(float ambient) { m_Ambient = ambient; }
    Color color() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }

    // Direction the light travels, in world space.
    Vector3 Direction() const;
    // The light used this frame (nullptr: the default one).
    static Light* Active();
    static Vector3 DefaultDirection();

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

private:
    float m_Intensity = 1.0f;
    float m_Ambient = DEFAULT_AMBIENT;
    Color m_Color = Color::white();
};

}  // namespace Engine
