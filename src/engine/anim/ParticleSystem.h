#pragma once
// A simple particle effect: emits particles from its object's world position for `duration`
// seconds (again and again when looping), each living `startLifetime` seconds and flying at
// `startSpeed` in a random direction (from the seeded generator) under `gravity`. The presentation
// layer draws `particles()`. Advances in LateUpdate.
#include "engine/anim/FrameStart.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <boost/json.hpp>

#include <vector>

namespace Engine {

struct Particle {
    Vector3 position{};
    Vector3 velocity{};
    float size = 0.1f;
    Color color{};
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem : public Component {
public:
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 1.0f;
    float startSize = 0.1f;
    Color startColor = Color::white();
    float emissionRate = 10.0f;  // particles per second while emitting
    int burst = 0;               // particles emitted at once when playing starts
    int maxParticles = 100;
    Vector3 gravity{};

    void Play();
    void Stop(bool clear = false);  // stops emitting; living particles finish unless cleared
    void Clear();
    // Emitting, or particles still alive.
    bool isPlaying() const { return m_Emitting || !m_Particles.empty(); }
    bool isEmitting() const { return m_Emitting; }
    float time() const;  // seconds into the current cycle
    const std::vector<Particle>& particles() const { return m_Particles; }
    int particleCount() const { return static_cast<int>(m_Particles.size()); }
    void Emit(int count);

    void Read(const boost::json::object& o);
    void Write(boost::json::object& o) const;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    std::vector<Particle> m_Particles;
    bool m_Emitting = false;
    bool m_PlayedOnce = false;
    std::int64_t m_TimeUs = 0;
    double m_EmitCredit = 0.0;
    FrameStart m_Start;
};

}  // namespace Engine
