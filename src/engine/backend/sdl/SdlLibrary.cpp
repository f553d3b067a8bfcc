/*
 * Keeps one use count each for the core libraries, video and audio. The first acquire starts the
 * library, later ones only add to the count, and the release that brings it to zero shuts it down.
 * A failed start takes its count back, so the next acquire tries again and the failed caller must
 * not release. The counts are plain ints, so calls must not overlap across threads.
 */
#include "engine/backend/sdl/SdlLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/log/Log.h"

#ifdef VELMOR_HAVE_ALSA
#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#endif

namespace Engine {

namespace {
int g_Core = 0;
int g_Video = 0;
int g_Audio = 0;

#ifdef VELMOR_HAVE_ALSA
// alsa-lib prints every failed lookup of its configuration (a machine with no sound card gives a
// screenful) to stderr unless a handler takes them. SDL loads the same library, so this handler
// serves SDL's ALSA driver too.
__attribute__((format(printf, 5, 6))) void AlsaToLog(const char*, int, const char*, int, const char* format, ...) {
    // Longer messages are cut to 511 characters.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Log::Debug(std::string("audio: ALSA: ") + text);
}
#endif
}  // namespace

bool SdlLibrary::AcquireCore() {
    if (g_Core++ > 0) return true;
    if (SDL_Init(0) != 0) {
        Log::Error(std::string("SDL_Init failed: ") + SDL_GetError());
        --g_Core;
        return false;
    }
    if (TTF_Init() != 0) {
        Log::Error(std::string("TTF_Init failed: ") + TTF_GetError());
        --g_Core;
        return false;
    }
    const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
    // Picture support is optional: without PNG there is a warning, but the core still counts as
    // started.
    if ((IMG_Init(wanted) & IMG_INIT_PNG) == 0) Log::Warning(std::string("IMG_Init: ") + IMG_GetError());
    return true;
}

void SdlLibrary::ReleaseCore() {
    // The first test stops a surplus release from taking the count below zero. With two users, the
    // first release goes 2 to 1 and returns; the second reaches 0 and shuts down.
    if (g_Core <= 0 || --g_Core > 0) return;
    IMG_Quit();
    TTF_Quit();
}

bool SdlLibrary::AcquireVideo(const char* driver) {
    // Once video runs, `driver` is ignored and the call still succeeds; VideoDriver tells which
    // one is in use.
    if (g_Video++ > 0) return true;
    // The hint outranks SDL_VIDEODRIVER only for this start, so a later start chooses afresh.
    if (driver != nullptr) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (driver != nullptr) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!ok) {
        Log::Error(std::string("SDL video failed: ") + SDL_GetError());
        --g_Video;
        return false;
    }
    return true;
}

const char* SdlLibrary::VideoDriver() {
    const char* name = g_Video > 0 ? SDL_GetCurrentVideoDriver() : nullptr;
    return name != nullptr ? name : "";
}

bool SdlLibrary::IsInvisibleDriver(const char* driver) {
    const std::string name = driver != nullptr ? driver : "";
    return name == "offscreen" || name == "dummy";
}

void SdlLibrary::ReleaseVideo() {
    if (g_Video <= 0 || --g_Video > 0) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlLibrary::AcquireAudio(std::string& reason) {
    if (g_Audio++ > 0) return true;
#ifdef VELMOR_HAVE_ALSA
    // Set before SDL starts audio, so that messages from its search for devices are caught too.
    snd_lib_error_set_handler(&AlsaToLog);
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // `reason` is written only on failure.
        reason = SDL_GetError();
        --g_Audio;
        return false;
    }
    return true;
}

void SdlLibrary::ReleaseAudio() {
    if (g_Audio <= 0 || --g_Audio > 0) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace Engine
