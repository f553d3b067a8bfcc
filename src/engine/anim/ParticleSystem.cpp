/*
 * Simulates particles on the CPU and decides how many to emit each frame. LateUpdate first ages
 * and moves the living particles, then turns elapsed time into emission credit and calls Emit, so
 * new particles start at the origin with age 0. Play resets the cycle clock and credit that
 * LateUpdate advances. Time is counted in whole microseconds to keep cycle boundaries exact.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/resource/JsonFields.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace json = boost::json;

void ParticleSystem::Play() {
    m_Emitting = true;
    m_PlayedOnce = true;
    m_TimeUs = 0;
    m_EmitCredit = 0.0;
    m_Start.Mark();
    if (burst > 0) Emit(burst);
}

void ParticleSystem::Stop(bool clear) {
    m_Emitting = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { m_Particles.clear(); }

float ParticleSystem::time() const { return static_cast<float>(static_cast<double>(m_TimeUs) / Time::MICROS_PER_SECOND); }

void ParticleSystem::Emit(int count) {
    Vector3 origin = transform()->position();
    // The cap is checked per particle, so a request that exceeds the free room is cut short, and a
    // negative maxParticles emits nothing.
    for (int i = 0; i < count && static_cast<int>(m_Particles.size()) < std::max(0, maxParticles); ++i) {
        // A uniform direction on the unit sphere.
        float z = Random::Range(-1.0f, 1.0f);
        float a = Random::Range(0.0f, 2.0f * Mathf::PI);
        // Uniform z with a uniform angle covers the sphere evenly; max guards the root against a
        // tiny negative from rounding.
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        Particle p;
        p.position = origin;
        p.velocity = Vector3(r * std::cos(a), r * std::sin(a), z) * startSpeed;
        p.size = startSize;
        p.color = startColor;
        p.lifetime = std::max(0.0f, startLifetime);
        m_Particles.push_back(p);
    }
}

void ParticleSystem::OnEnable() {
    // Enabling the object again does not restart an effect that has already played, even if Play
    // was called by hand.
    if (playOnAwake && !m_PlayedOnce) Play();
}

void ParticleSystem::LateUpdate() {
    std::int64_t stepUs = m_Start.Step();
    float dt = static_cast<float>(static_cast<double>(stepUs) / Time::MICROS_PER_SECOND);
    for (auto& p : m_Particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_Emitting) return;
    const std::int64_t durationUs = Time::SecondsToUs(duration);
    std::int64_t before = m_TimeUs;
    m_TimeUs += stepUs;
    std::int64_t emitUs = stepUs;
    // A one-shot emits only for the time left: with duration 1 s, before = 0.95 s and a 0.1 s
    // step, 0.05 s counts.
    if (!loop && m_TimeUs >= durationUs) emitUs = std::max<std::int64_t>(0, durationUs - before);
    m_EmitCredit += std::max(0.0f, emissionRate) * static_cast<double>(emitUs) / Time::MICROS_PER_SECOND;
    // The fraction carries over: at 10 per second, 30 ms steps add 0.3 each, so the fourth reaches
    // 1.2, emits one and keeps 0.2. Credit is spent even when Emit hits the cap, so no backlog
    // builds up.
    int n = static_cast<int>(m_EmitCredit);
    m_EmitCredit -= n;
    Emit(n);
    if (m_TimeUs >= durationUs) {
        if (loop && durationUs > 0) {
            // Keeps the overshoot, so 1.05 s into a 1 s cycle becomes 0.05 s. The durationUs > 0
            // test above prevents a modulo by zero; such a system stops emitting instead.
            m_TimeUs %= durationUs;
            if (burst > 0) Emit(burst);
        } else {
            m_Emitting = false;
        }
    }
}

void ParticleSystem::Read(const json::object& o) {
    duration = JsonFields::GetFloat(o, "duration", duration);
    loop = JsonFields::GetBool(o, "loop", loop);
    playOnAwake = JsonFields::GetBool(o, "playOnAwake", playOnAwake);
    startLifetime = JsonFields::GetFloat(o, "startLifetime", startLifetime);
    startSpeed = JsonFields::GetFloat(o, "startSpeed", startSpeed);
    startSize = JsonFields::GetFloat(o, "startSize", startSize);
    startColor = JsonFields::GetColor(o, "startColor", startColor);
    emissionRate = JsonFields::GetFloat(o, "emissionRate", emissionRate);
    burst = std::clamp(JsonFields::GetInt(o, "burst", burst), 0, 100000);
    maxParticles = std::clamp(JsonFields::GetInt(o, "maxParticles", maxParticles), 0, 100000);
    gravity = JsonFields::GetVector3(o, "gravity", gravity);
}

// Stores settings only; living particles, cycle time and emission state are not saved.
void ParticleSystem::Write(json::object& o) const {
    o["duration"] = duration;
    o["loop"] = loop;
    o["playOnAwake"] = playOnAwake;
    o["startLifetime"] = startLifetime;
    o["startSpeed"] = startSpeed;
    o["startSize"] = startSize;
    o["startColor"] = JsonFields::FromColor(startColor);
    o["emissionRate"] = emissionRate;
    o["burst"] = burst;
    o["maxParticles"] = maxParticles;
    o["gravity"] = JsonFields::FromVector3(gravity);
}

}  // namespace Engine
