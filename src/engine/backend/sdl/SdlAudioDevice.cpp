/*
 * Plays clips held in memory through SDL_mixer and hands callers plain numbers for them. LoadClip
 * decodes a clip and gives its id, and Play puts that clip on a mixer channel and gives a voice
 * id. Two maps, voice to channel and channel to voice, are updated together so that an id from an
 * earlier sound cannot steer a later one on the same channel. Ids start at 1, which leaves 0 to
 * mean failure. LimitMix runs on the audio thread, apart from these maps.
 */
#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

#include "engine/backend/sdl/SdlLibrary.h"
#include "engine/log/Log.h"

namespace Engine {

namespace {
// The one line a machine without sound gets; the program goes on with the null device.
void LogNoDevice(const std::string& reason) { Log::Warning("audio: no sound device (" + reason + "), playing silently"); }
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    std::string reason;
    if (!SdlLibrary::AcquireAudio(reason)) {
        LogNoDevice(reason);
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    // The mix is summed in floating point, where overlapping sounds can go past full scale without
    // saturating; the limiter then brings each buffer under it before SDL converts it for the device.
    if (Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) != 0) {
        // The error is logged before the teardown calls, which could replace SDL's message; the
        // audio reference taken above is then given back.
        LogNoDevice(Mix_GetError());
        Mix_Quit();
        SdlLibrary::ReleaseAudio();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    Uint16 format = 0;
    Mix_QuerySpec(&device->m_Frequency, &format, &device->m_Channels);
    // Bits to bytes: a 32-bit float format gives 32 / 8 = 4. LoadClip needs this to turn byte
    // lengths into seconds.
    device->m_BytesPerSample = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8);
    Mix_AllocateChannels(CHANNELS);
    if (format == AUDIO_F32SYS) {
        // The limiter must be set before the hook is registered, since the audio thread may call
        // it at once. The hook keeps the raw pointer, which stays good when the unique_ptr is
        // moved to the caller.
        device->m_Limiter = PeakLimiter(device->m_Frequency);
        Mix_SetPostMix(&SdlAudioDevice::LimitMix, device.get());
    }
    Log::Info(std::string("audio: ") + SDL_GetCurrentAudioDriver() + ", " + std::to_string(device->m_Frequency) +
              " Hz, " + std::to_string(device->m_Channels) + " channels");
    return device;
}

void SdlAudioDevice::LimitMix(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // Bytes to frames: 8192 bytes / 4 per float / 2 channels = 1024 frames. The clamps keep a
    // negative length or a zero channel count out of the division.
    const std::size_t frames = static_cast<std::size_t>(std::max(bytes, 0)) / sizeof(float) /
                               static_cast<std::size_t>(std::max(device->m_Channels, 1));
    // The stream is the mixer's own float buffer, suitably aligned.
    device->m_Limiter.Process(reinterpret_cast<float*>(stream), frames, device->m_Channels);
}

SdlAudioDevice::~SdlAudioDevice() {
    // The hook goes first because it uses this object's limiter from the audio thread. Channels
    // are halted before the chunks they play are freed, and the chunks are freed while the mixer
    // is still open.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : m_Clips) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SdlLibrary::ReleaseAudio();
}

std::uint32_t SdlAudioDevice::LoadClip(const std::uint8_t* data, std::size_t size, float& seconds) {
    // SDL_RWFromConstMem takes an int length, hence the upper limit.
    if (data == nullptr || size == 0 || size > 0x7fffffff) return 0;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr) return 0;
    // The loaded chunk is already in the device's format, so its length follows from the device's
    // rate: at 44100 Hz, 2 channels and 4 bytes, 176400 bytes / 352800 per second = 0.5 s. On
    // failure `seconds` is left untouched.
    const double bytesPerSecond = static_cast<double>(m_Frequency) * m_Channels * m_BytesPerSample;
    if (bytesPerSecond > 0.0) seconds = static_cast<float>(chunk->alen / bytesPerSecond);
    const std::uint32_t id = m_NextClip++;
    m_Clips[id] = chunk;
    return id;
}

void SdlAudioDevice::FreeClip(std::uint32_t clip) {
    auto it = m_Clips.find(clip);
    if (it == m_Clips.end()) return;
    // Voices of this clip are dropped before its chunk is freed, so none keeps a dangling pointer.
    for (auto v = m_Voices.begin(); v != m_Voices.end();) {
        if (v->second.chunk == it->second) {
            Mix_HaltChannel(v->second.channel);
            m_ChannelVoice.erase(v->second.channel);
            v = m_Voices.erase(v);
        } else {
            ++v;
        }
    }
    Mix_FreeChunk(it->second);
    m_Clips.erase(it);
}

std::uint32_t SdlAudioDevice::Play(std::uint32_t clip, float volume, bool loop) {
    auto it = m_Clips.find(clip);
    if (it == m_Clips.end()) return 0;
    const int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    if (channel < 0) return 0;   // every channel busy
    // A voice that ended by itself stays in the maps until its channel is used again; its entry is
    // removed here.
    if (auto old = m_ChannelVoice.find(channel); old != m_ChannelVoice.end()) m_Voices.erase(old->second);
    // A channel keeps its volume between sounds, so each Play sets it: 0.5 gives 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    const std::uint32_t id = m_NextVoice++;
    m_Voices[id] = Voice{channel, it->second};
    m_ChannelVoice[channel] = id;
    return id;
}

void SdlAudioDevice::Stop(std::uint32_t voice) {
    auto it = m_Voices.find(voice);
    if (it == m_Voices.end()) return;
    Mix_HaltChannel(it->second.channel);
    m_ChannelVoice.erase(it->second.channel);
    m_Voices.erase(it);
}

bool SdlAudioDevice::IsPlaying(std::uint32_t voice) const {
    auto it = m_Voices.find(voice);
    if (it == m_Voices.end()) return false;
    // The chunk is compared as well, so a channel busy with another clip does not count as this
    // voice.
    return Mix_Playing(it->second.channel) != 0 && Mix_GetChunk(it->second.channel) == it->second.chunk;
}

void SdlAudioDevice::SetVoiceVolume(std::uint32_t voice, float volume) {
    auto it = m_Voices.find(voice);
    if (it == m_Voices.end()) return;
    Mix_Volume(it->second.channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudioDevice::SetMasterVolume(float volume) {
    Mix_MasterVolume(static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace Engine
