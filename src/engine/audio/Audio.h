#pragma once
// The current sound device. The program installs the SDL mixer when it opens; until then, and
// whenever none opens, a NullAudioDevice keeps time. Changing the device bumps a generation so
// clips upload themselves again to the new one.
#include <cstdint>

#include "engine/audio/IAudioDevice.h"

namespace Engine {

class Audio {
public:
    // Installs a device (not owned); nullptr returns to the built-in null device.
    static void SetDevice(IAudioDevice* device);
    static IAudioDevice& Device();
    static std::uint64_t Generation();
    // Advances the device by a frame of real time (the frame's audio system calls it).
    static void Update(float unscaledDeltaTime);
};

// The global listener: one volume over every sound. 0 mutes at once; sounds keep playing.
class AudioListener {
public:
    static void SetVolume(float volume);
    static float Volume();
};

}  // namespace Engine
