/*
 * Receives animation events as a name and a text argument and turns them into calls on particles,
 * sound, the end callback or the object itself. CreateParticle makes effects from the paths read
 * from the prefab document and appends their particle systems to a list, which the start and stop
 * events then address by index. Creation therefore has to come before starting or stopping.
 */
#include "board/AnimatorEvent.h"

#include <charconv>

#include "assets/ResManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/resource/JsonFields.h"
#include "engine/resource/Prefab.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Velmor {

namespace {
// from_chars leaves v alone when it finds no number, so "" and "x" give -1, which the index checks
// refuse; "2x" gives 2.
int ToIndex(const std::string& arg) {
    int v = -1;
    std::from_chars(arg.data(), arg.data() + arg.size(), v);
    return v;
}
}  // namespace

// Unknown names are ignored without a log entry.
void AnimatorEvent::OnMessage(const std::string& message, const std::string& arg) {
    if (message == "EndDelegate") EndDelegate();
    else if (message == "Start_ParticleSystem") Start_ParticleSystem(ToIndex(arg));
    else if (message == "Stop_ParticleSystem") Stop_ParticleSystem(ToIndex(arg));
    else if (message == "Stop_ParticleSystem3") Stop_ParticleSystem3();
    else if (message == "CreateParticle") CreateParticle(ToIndex(arg));
    else if (message == "AudioPlay") AudioPlay(ToIndex(arg));
    else if (message == "DestroyObject") DestroyObject();
}

void AnimatorEvent::EndDelegate() {
    if (m_OnClickDelegate) {
        // The callback may destroy this object or set another callback: run a copy.
        OnClickDelegate callback = m_OnClickDelegate;
        callback();
    }
}

void AnimatorEvent::Start_ParticleSystem(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_ParticleSystemLtst.size()) return;
    if (Engine::ParticleSystem* p = m_ParticleSystemLtst[static_cast<std::size_t>(index)].Get()) p->Play();
}

// Indexes count the systems made so far, not the entries of m_path: if CreateParticle(1) is the
// first success, its system is index 0.
void AnimatorEvent::Stop_ParticleSystem(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_ParticleSystemLtst.size()) return;
    if (Engine::ParticleSystem* p = m_ParticleSystemLtst[static_cast<std::size_t>(index)].Get()) p->Stop();
}

void AnimatorEvent::CreateParticle(int index) {
    if (m_path.empty() || index < 0 || static_cast<std::size_t>(index) >= m_path.size()) return;
    auto prefab = ResManager::Instance().LoadObject(m_path[static_cast<std::size_t>(index)]);
    if (prefab == nullptr) return;
    Engine::GameObject* made = prefab->Instantiate(transform());
    if (made == nullptr) return;
    // Entries are never removed from the list, so earlier indexes stay valid. A model without a
    // particle system remains in the scene but gets no index.
    if (auto* p = made->GetComponentInChildren<Engine::ParticleSystem>()) m_ParticleSystemLtst.emplace_back(p);
}

// The number is the delay handed to PlayDelayed, not the index of a clip.
void AnimatorEvent::AudioPlay(int number) {
    if (auto* source = gameObject()->GetComponent<Engine::AudioSource>()) source->PlayDelayed(static_cast<float>(number));
}

void AnimatorEvent::DestroyObject() { Engine::Destroy(gameObject()); }

void AnimatorEvent::Read(const boost::json::object& in) { m_path = Engine::JsonFields::GetStrings(in, "m_path"); }

void AnimatorEvent::Write(boost::json::object& out) const {
    boost::json::array paths;
    for (const auto& p : m_path) paths.emplace_back(p);
    out["m_path"] = std::move(paths);
}

}  // namespace Velmor
