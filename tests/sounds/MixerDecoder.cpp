/*
 * The constructor opens the mixer in one fixed format and records in m_Open whether it got exactly
 * that; Decode returns nothing otherwise, because it reads the chunk's bytes as 16-bit samples and
 * labels them with RATE, converting neither.
 */
#include "MixerDecoder.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace VelmorTest {

namespace {
constexpr int RATE = 44100;
}

MixerDecoder::MixerDecoder() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_Error = SDL_GetError();
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(RATE, AUDIO_S16SYS, DecodedSound::CHANNELS, 1024) != 0) {
        m_Error = Mix_GetError();
        return;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    // Mix_OpenAudio can succeed with a format other than the one asked for, so the real one is
    // compared.
    m_Open = rate == RATE && format == AUDIO_S16SYS && channels == DecodedSound::CHANNELS;
    if (!m_Open) m_Error = "the mixer opened in another format";
}

MixerDecoder::~MixerDecoder() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<DecodedSound> MixerDecoder::Decode(const std::string& path) const {
    if (!m_Open) return std::nullopt;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) return std::nullopt;
    DecodedSound sound;
    sound.rate = RATE;
    const auto* pcm = reinterpret_cast<const Sint16*>(chunk->abuf);
    sound.samples.resize(chunk->alen / sizeof(Sint16));
    // -32768 becomes exactly -1, and 32767 just under 1.
    for (std::size_t i = 0; i < sound.samples.size(); ++i) sound.samples[i] = static_cast<float>(pcm[i]) / 32768.0f;
    Mix_FreeChunk(chunk);
    return sound;
}

}  // namespace VelmorTest
