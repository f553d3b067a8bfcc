/*
 * Keeps the current device, its generation number and the listener volume as file-wide state, and
 * forwards calls to the installed device or, without one, to a built-in silent one.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/NullAudioDevice.h"

namespace Engine {

namespace {
IAudioDevice* g_Device = nullptr;
std::uint64_t g_Generation = 1;
float g_ListenerVolume = 1.0f;
NullAudioDevice& NullDevice() {
    static NullAudioDevice device;
    return device;
}
}  // namespace

void Audio::SetDevice(IAudioDevice* device) {
    g_Device = device;
    ++g_Generation;
    // The volume is remembered here, not read back from a device, so a newly installed one starts
    // at the level set earlier.
    Device().SetMasterVolume(g_ListenerVolume);
}

IAudioDevice& Audio::Device() { return g_Device != nullptr ? *g_Device : NullDevice(); }

std::uint64_t Audio::Generation() { return g_Generation; }

void Audio::Update(float unscaledDeltaTime) { Device().Update(unscaledDeltaTime); }

void AudioListener::SetVolume(float volume) {
    g_ListenerVolume = std::clamp(volume, 0.0f, 1.0f);
    Audio::Device().SetMasterVolume(g_ListenerVolume);
}

float AudioListener::Volume() { return g_ListenerVolume; }

}  // namespace Engine
