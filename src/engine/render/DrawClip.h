#pragma once
// A clipping rectangle in screen pixels (origin top-left, y down).
namespace Engine {

// `enabled` false means the whole screen.
struct DrawClip {
    bool enabled = false;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const DrawClip&, const DrawClip&) = default;
    bool Contains(float px, float py) const;
    DrawClip Intersect(const DrawClip& other) const;
};

}  // namespace Engine
