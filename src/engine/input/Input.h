#pragma once
// Touches, the mouse as one touch, and keyboard text, as the frame sees them. Positions are screen
// pixels, origin top-left, y down (the back end's and the draw list's convention).
//
// Everything arrives through the injection calls: the SDL window turns its events into them, and
// tests and UI automation call them directly. Injected events queue up and are applied at the
// start of the next frame (the Input phase), at most one change of phase per finger per frame, so
// a press and release injected together are seen as Began in one frame and Ended in the next.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { None, Backspace, Delete, Return, Escape, Tab, Left, Right, Home, End };

class Input {
public:
    static int touchCount();
    // The touch at an index of this frame's list (a default touch when out of range).
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // The mouse is finger 0: its position is the last known pointer position.
    static Vector2 mousePosition();
    static bool GetMouseButton();       // finger 0 is down
    static bool GetMouseButtonDown();   // finger 0 began this frame
    static bool GetMouseButtonUp();     // finger 0 ended this frame

    // Text typed this frame (UTF-8) and keys pressed this frame.
    static const std::string& inputString();
    static bool GetKeyDown(KeyCode key);
    // Every key pressed this frame, in order (a key pressed twice is there twice).
    static const std::vector<KeyCode>& keysDown();

    // Injection, in screen pixels.
    static void InjectPress(Vector2 position, int fingerId = 0);
    static void InjectMove(Vector2 position, int fingerId = 0);
    static void InjectRelease(Vector2 position, int fingerId = 0);
    static void InjectCancel(int fingerId = 0);
    // A whole tap: press and release at one point (seen over two frames).
    static void InjectTap(Vector2 position, int fingerId = 0);
    static void InjectText(const std::string& utf8);
    static void InjectKey(KeyCode key);
    // Events waiting for the next frame.
    static std::size_t PendingEvents();

    // Applies queued events; run once at the start of every frame by the Input phase.
    static void BeginFrame();
    // Forgets every touch, key and queued event.
    static void Reset();
};

}  // namespace Engine
