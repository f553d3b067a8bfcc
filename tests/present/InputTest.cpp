// Touch phases from injected events.
#include <gtest/gtest.h>

#include "PresentFixture.h"

using namespace Engine;

namespace {

using InputPhases = PresentFixture;

TEST_F(InputPhases, PressAndReleaseTogetherAreSeenOverTwoFrames) {
    // Both events are queued before any frame runs, yet the release waits for the second frame, so
    // code that polls once a frame still sees the touch begin. The ended touch stays readable for
    // that frame and is gone in the third.
    Input::InjectTap({100.0f, 200.0f});
    m_Engine->Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    m_Engine->Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp());
    m_Engine->Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::PendingEvents(), 0u);
}

TEST_F(InputPhases, HeldTouchesMoveAndStayStationary) {
    Input::InjectPress({10.0f, 10.0f});
    m_Engine->Frame();
    Input::InjectMove({15.0f, 12.0f});
    Input::InjectMove({20.0f, 14.0f});
    m_Engine->Frame();
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, (Vector2{20.0f, 14.0f}));
    // Both moves fall in one frame and merge: the delta runs from the last frame's (10, 10) to
    // (20, 14), not from the middle point.
    EXPECT_EQ(t.deltaPosition, (Vector2{10.0f, 4.0f}));
    m_Engine->Frame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, Vector2{});
    EXPECT_TRUE(Input::GetMouseButton());

    // A second finger joins; cancelling one leaves the other.
    Input::InjectPress({300.0f, 300.0f}, 3);
    m_Engine->Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // Finger 0 is the first press, which gave no id. Like an ended touch, a cancelled one is
    // reported for one frame before it drops out of the count.
    Input::InjectCancel(0);
    m_Engine->Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    m_Engine->Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    // Out of range reads a default touch; a release of an unknown finger is ignored.
    EXPECT_EQ(Input::GetTouch(9).fingerId, 0);
    Input::InjectRelease({0.0f, 0.0f}, 42);
    m_Engine->Frame();
    // The one touch left is finger 3, still held.
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputPhases, TypedTextAndKeysLastOneFrame) {
    Input::InjectText("안녕");
    Input::InjectKey(KeyCode::Return);
    m_Engine->Frame();
    EXPECT_EQ(Input::inputString(), "안녕");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
    // No new input is injected, so this frame shows that the text and key are cleared rather than
    // kept until read.
    m_Engine->Frame();
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
}

}  // namespace
