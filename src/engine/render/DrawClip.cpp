/*
 * Tests points against clips and narrows one clip by another; a disabled clip sets no limit in
 * either.
 */
#include "engine/render/DrawClip.h"

#include <algorithm>

namespace Engine {

bool DrawClip::Contains(float px, float py) const {
    if (!enabled) return true;
    return px >= x && py >= y && px < x + width && py < y + height;
}

DrawClip DrawClip::Intersect(const DrawClip& other) const {
    if (!enabled) return other;
    if (!other.enabled) return *this;
    DrawClip out;
    out.enabled = true;
    out.x = std::max(x, other.x);
    out.y = std::max(y, other.y);
    // Disjoint spans such as 0..10 and 20..30 give width 0 but stay enabled, so nothing is inside.
    out.width = std::max(0.0f, std::min(x + width, other.x + other.width) - out.x);
    out.height = std::max(0.0f, std::min(y + height, other.y + other.height) - out.y);
    return out;
}

}  // namespace Engine
