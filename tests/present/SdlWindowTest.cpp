// The window back end under SDL's offscreen video driver: it opens without a display, draws (only
// frames that differ from the one on show), and turns mouse, finger, text and key events into
// Input's touches. (Only back-end tests include SDL.)
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "PresentFixture.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/time/Loop.h"

using namespace Engine;

namespace {

using SdlWindowTest = PresentFixture;

TEST_F(SdlWindowTest, EventsBecomeTouchesTextAndKeys) {
    auto window = SdlWindow::Open("Velmor test", 640, 360);
    if (window == nullptr) GTEST_SKIP() << "no video driver here";
    EXPECT_EQ(window->Width(), 640);
    EXPECT_EQ(window->Height(), 360);
    EXPECT_TRUE(window->WantsFrames());
    DrawList frame;
    frame.Clear(Color32{10, 20, 30, 255});
    frame.AddRect(10, 10, 50, 50, Color32{255, 0, 0, 255});
    window->Render(frame);
    // The same frame again is not drawn again; a changed one is.
    EXPECT_EQ(window->FramesShown(), 1u);
    window->Render(frame);
    EXPECT_EQ(window->FramesShown(), 1u);
    DrawList moved = frame;
    moved.AddRect(100, 100, 5, 5, Color32{0, 255, 0, 255});
    window->Render(moved);
    EXPECT_EQ(window->FramesShown(), 2u);
    window->Render(frame);
    EXPECT_EQ(window->FramesShown(), 3u);

    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    SDL_PushEvent(&e);
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEBUTTONDOWN;   // a mouse event SDL made from a touch: ignored
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&e);
    std::memset(&e, 0, sizeof e);
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 4;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    SDL_PushEvent(&e);
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "한");
    SDL_PushEvent(&e);
    std::memset(&e, 0, sizeof e);
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&e);
    std::memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;   // uncovered: shown again even though nothing changed
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&e);
    EXPECT_TRUE(window->PumpEvents());
    window->Render(frame);
    EXPECT_EQ(window->FramesShown(), 4u);
    m_Engine->Frame();

    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100.0f, 50.0f}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 5);   // touch-screen fingers count from 1
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{320.0f, 90.0f}));
    EXPECT_EQ(Input::inputString(), "한");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));

    // The frame pump: a quit event ends the loop.
    std::memset(&e, 0, sizeof e);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    SdlWindow* raw = window.get();
    Presentation::SetEventPump([raw] { return raw->PumpEvents(); });
    m_Engine->Frame();
    EXPECT_TRUE(Loop::IsQuitRequested());
    Presentation::SetEventPump(nullptr);
    const std::string path = BuildPath("test_present_window.png");
    EXPECT_TRUE(window->Screenshot(frame, path));
    const PixelImage image = SoftwareRenderer::LoadImage(path);
    ASSERT_EQ(image.width, 640);
    EXPECT_EQ(image.At(30, 30), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(image.At(300, 300), (Color32{10, 20, 30, 255}));
}

}  // namespace
