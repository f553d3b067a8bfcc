#pragma once
// The relay through which an animated model reports that its animation has reached its end: the
// clip's events call these operations by name (through the object's messages), and whoever plays
// the model sets the callback. The dice, the total pop-up and the money effects rely on it.
#include <boost/json/object.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class ParticleSystem;
}

namespace Velmor {

class AnimatorEvent : public Engine::Component {
public:
    using OnClickDelegate = std::function<void()>;

    void SetCallback(OnClickDelegate callback) { m_OnClickDelegate = std::move(callback); }

    void EndDelegate();
    void Start_ParticleSystem(int index);
    void Stop_ParticleSystem(int index);
    void Stop_ParticleSystem3() {}
    void CreateParticle(int index);
    void AudioPlay(int number);
    void DestroyObject();

    const std::vector<std::string>& Paths() const { return m_path; }
    std::size_t ParticleCount() const { return m_ParticleSystemLtst.size(); }

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

protected:
    void OnMessage(const std::string& message, const std::string& arg) override;

private:
    OnClickDelegate m_OnClickDelegate;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_ParticleSystemLtst;
    std::vector<std::string> m_path;
};

}  // namespace Velmor
