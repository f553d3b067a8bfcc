#pragma once
// A 64-bit digest of everything a draw list shows (and the output size), so the window can keep
// showing the last frame instead of drawing an identical one: an idle menu costs its frame
// building, not the GPU's (or the software rasteriser's) drawing.
#include <cstdint>

namespace Engine {

class DrawList;

class FrameFingerprint {
public:
    static std::uint64_t Of(const DrawList& frame, int width, int height);
};

}  // namespace Engine
