/*
 * Turns a clip into a voice on the current device and tracks it, together with an optional
 * countdown before the start. Play and PlayDelayed first stop the old voice; StartVoice then runs
 * at once, or from Update when the delay has run out. A voice number is used only while its
 * generation matches Audio's, so after a device change the source counts as not playing until it
 * is started again.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/resource/JsonFields.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
AudioSource::ClipResolver& Resolver() {
    static AudioSource::ClipResolver resolver;
    return resolver;
}
}  // namespace

void AudioSource::SetClipResolver(ClipResolver resolver) { Resolver() = std::move(resolver); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    m_Clip = std::move(clip);
    m_ClipName = m_Clip != nullptr ? m_Clip->Name() : std::string();
}

void AudioSource::SetVolume(float volume) {
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_Voice != 0 && m_VoiceGeneration == Audio::Generation()) Audio::Device().SetVoiceVolume(m_Voice, m_Volume);
}

void AudioSource::Awake() {
    // A clip set from code wins over the name. Names are resolved only here, so Read has to come
    // before Awake for its clip to be found.
    if (m_Clip == nullptr && !m_ClipName.empty() && Resolver()) m_Clip = Resolver()(m_ClipName);
    if (m_PlayOnAwake) Play();
}

void AudioSource::Play() {
    Stop();
    StartVoice();
}

void AudioSource::PlayDelayed(float seconds) {
    Stop();
    if (seconds <= 0.0f) {
        StartVoice();
        return;
    }
    m_DelayLeft = seconds;
}

void AudioSource::StartVoice() {
    // Cleared first, so a start that fails for lack of a clip leaves the source stopped, not
    // pending.
    m_DelayLeft = -1.0f;
    if (m_Clip == nullptr) return;
    const std::uint32_t deviceClip = m_Clip->DeviceClip();
    if (deviceClip == 0) return;
    m_Voice = Audio::Device().Play(deviceClip, m_Volume, m_Loop);
    m_VoiceGeneration = Audio::Generation();
}

void AudioSource::Stop() {
    m_DelayLeft = -1.0f;
    if (m_Voice != 0 && m_VoiceGeneration == Audio::Generation()) Audio::Device().Stop(m_Voice);
    m_Voice = 0;
}

bool AudioSource::isPlaying() const {
    if (m_DelayLeft >= 0.0f) return true;
    return m_Voice != 0 && m_VoiceGeneration == Audio::Generation() && Audio::Device().IsPlaying(m_Voice);
}

void AudioSource::Update() {
    if (m_DelayLeft < 0.0f) return;
    m_DelayLeft -= Time::unscaledDeltaTime();
    // With 0.05 s left and frames of 0.016 s, three frames leave 0.002 s and the fourth starts the
    // voice.
    if (m_DelayLeft <= 0.0f) StartVoice();
}

void AudioSource::Read(const boost::json::object& in) {
    m_ClipName = JsonFields::GetString(in, "clip", m_ClipName);
    SetVolume(JsonFields::GetFloat(in, "volume", m_Volume));
    m_Loop = JsonFields::GetBool(in, "loop", m_Loop);
    m_PlayOnAwake = JsonFields::GetBool(in, "playOnAwake", m_PlayOnAwake);
}

void AudioSource::Write(boost::json::object& out) const {
    out["clip"] = m_ClipName;
    out["volume"] = m_Volume;
    out["loop"] = m_Loop;
    out["playOnAwake"] = m_PlayOnAwake;
}

}  // namespace Engine
