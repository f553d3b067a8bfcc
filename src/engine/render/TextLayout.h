#pragma once
// Breaks UTF-8 text into lines for a font: at explicit newlines and, with a wrapping width, at
// spaces (a word wider than the width is broken between characters, which also serves Hangul
// runs without spaces). Sizes come from the render device, so layouts match what is drawn.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"

namespace Engine {

class IRenderDevice;

struct TextLayout {
    struct Line {
        std::string text;
        float width = 0.0f;
    };
    std::vector<Line> lines;
    float lineHeight = 0.0f;
    float width = 0.0f;    // of the widest line
    float height = 0.0f;   // lines × line height (plus spacing between them)

    // `wrapWidth` <= 0: no wrapping. `maxLines` <= 0: no limit (extra lines are dropped).
    static TextLayout Make(IRenderDevice& device, const FontStyle& font, std::string_view text, float wrapWidth,
                           int maxLines = 0, float spacingY = 0.0f);
    // Byte length of the UTF-8 sequence starting with this byte (1 for stray bytes).
    static std::size_t CodePointLength(unsigned char lead);
};

}  // namespace Engine
