/*
 * Opens a resizable window, shows draw lists in it and turns SDL events into calls on Input.
 * Render skips a frame whose fingerprint matches the one last shown, unless PumpEvents has seen
 * the window's content put in doubt and set m_Redraw. Input positions are converted to drawable
 * pixels, the same units Width and Height report.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <vector>

#include "engine/backend/sdl/FrameFingerprint.h"
#include "engine/backend/sdl/SdlLibrary.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace Engine {

namespace {
// Keys without an entry give None, which PumpEvents drops; typed characters arrive as text events
// instead.
KeyCode MapKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    default: return KeyCode::None;
    }
}
// Touch-screen fingers get numbers from 1 up, so they never clash with the mouse (finger 0).
int FingerNumber(SDL_FingerID id) { return 1 + static_cast<int>(id & 0x3fffffff); }
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height) {
    if (!SdlLibrary::AcquireVideo()) return nullptr;
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    // Set before anything else can fail, so that the destructor gives video back on every early
    // return below.
    window->m_VideoAcquired = true;
    // Stops SDL from also reporting touches as mouse events, which would press twice for one
    // finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    window->m_Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window->m_Window == nullptr) {
        Log::Error(std::string("Window did not open: ") + SDL_GetError());
        return nullptr;
    }
    if (!window->Attach(window->m_Window)) return nullptr;
    // In step with the display; adaptive where offered.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    // SDL sends text events only while text input is on.
    SDL_StartTextInput();
    return window;
}

const char* SdlWindow::Driver() { return SdlLibrary::VideoDriver(); }

SdlWindow::~SdlWindow() {
    // Rendering resources go before the window they belong to, and video is released last.
    Release();
    if (m_Window != nullptr) SDL_DestroyWindow(m_Window);
    if (m_VideoAcquired) SdlLibrary::ReleaseVideo();
}

int SdlWindow::Width() const {
    // Without a window the size stays 1, never 0.
    int w = 1;
    int h = 1;
    if (m_Window != nullptr) SDL_GL_GetDrawableSize(m_Window, &w, &h);
    return w;
}

int SdlWindow::Height() const {
    int w = 1;
    int h = 1;
    if (m_Window != nullptr) SDL_GL_GetDrawableSize(m_Window, &w, &h);
    return h;
}

void SdlWindow::Render(const DrawList& frame) {
    // The drawable size goes in too, as the same draw list on another size is another picture.
    const std::uint64_t print = FrameFingerprint::Of(frame, Width(), Height());
    if (!m_Redraw && print == m_Shown) return;   // the window still shows this very frame
    Paint(frame);
    Present();
    // Recorded only after presenting, so a skipped frame leaves the record as it was.
    m_Shown = print;
    m_Redraw = false;
    ++m_FramesShown;
}

bool SdlWindow::PumpEvents() {
    // Window coordinates to renderer pixels (they differ on high-density screens).
    int ww = 1;
    int wh = 1;
    SDL_GetWindowSize(m_Window, &ww, &wh);
    // A window 800 wide with 1600 drawable pixels gives 2, so a click at 100 lands at 200. The
    // factors are fixed for this call; a resize met in the loop counts from the next one.
    const float sx = static_cast<float>(Width()) / static_cast<float>(ww > 0 ? ww : 1);
    const float sy = static_cast<float>(Height()) / static_cast<float>(wh > 0 ? wh : 1);
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
        // The loop goes on after a quit, so events queued behind it are still handled.
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
            // Uncovered, resized or brought back: what the window showed may be gone.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
                m_Redraw = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Input::InjectPress({static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy}, 0);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Input::InjectRelease({static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy}, 0);
            break;
        case SDL_MOUSEMOTION:
            // Moves are passed on whether or not a button is held.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::InjectMove({static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy}, 0);
            break;
        case SDL_FINGERDOWN:
            // SDL gives finger positions as fractions of the window: 0.25 across 1600 pixels is
            // 400. They need no density factor.
            Input::InjectPress({e.tfinger.x * static_cast<float>(Width()), e.tfinger.y * static_cast<float>(Height())},
                               FingerNumber(e.tfinger.fingerId));
            break;
        case SDL_FINGERMOTION:
            Input::InjectMove({e.tfinger.x * static_cast<float>(Width()), e.tfinger.y * static_cast<float>(Height())},
                              FingerNumber(e.tfinger.fingerId));
            break;
        case SDL_FINGERUP:
            Input::InjectRelease({e.tfinger.x * static_cast<float>(Width()), e.tfinger.y * static_cast<float>(Height())},
                                 FingerNumber(e.tfinger.fingerId));
            break;
        case SDL_TEXTINPUT: Input::InjectText(e.text.text); break;
        // Repeats from a held key pass through as well, so holding Backspace keeps sending it.
        case SDL_KEYDOWN: {
            const KeyCode key = MapKey(e.key.keysym.sym);
            if (key != KeyCode::None) Input::InjectKey(key);
            break;
        }
        default: break;
        }
    }
    return open;
}

}  // namespace Engine
