/*
 * Turns a string into measured lines in three stages: splitting at newlines, wrapping each
 * paragraph, then totalling the block. Paragraphs are wrapped on their own and append to one
 * shared list, so line order follows the text. Each width comes from measuring the finished string
 * on the device, so the same device and font must serve the whole layout.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/IRenderDevice.h"

namespace Engine {

// The high bits of the lead byte give the length: 0xED, which starts many Hangul syllables,
// shifted right by 4 is 0xE, so 3.
std::size_t TextLayout::CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

namespace {

// Splits one paragraph (no newlines) into lines no wider than `wrap`.
void WrapParagraph(IRenderDevice& device, const FontStyle& font, std::string_view para, float wrap,
                   std::vector<TextLayout::Line>& out) {
    // An empty paragraph still yields a line, so blank lines keep their height.
    if (wrap <= 0.0f || para.empty()) {
        out.push_back({std::string(para), device.MeasureText(font, para)});
        return;
    }
    std::string line;
    std::size_t pos = 0;
    while (pos < para.size()) {
        // The next word with the spaces in front of it.
        std::size_t end = pos;
        while (end < para.size() && para[end] == ' ') ++end;
        while (end < para.size() && para[end] != ' ') ++end;
        const std::string_view word = para.substr(pos, end - pos);
        std::string candidate = line + std::string(word);
        if (device.MeasureText(font, candidate) <= wrap) {
            line = std::move(candidate);
            pos = end;
            continue;
        }
        // Flushes the full line but leaves the word unconsumed; the next pass tries it again on an
        // empty line.
        if (!line.empty()) {
            out.push_back({line, device.MeasureText(font, line)});
            line.clear();
            // The word starts the next line without its leading spaces.
            while (pos < end && para[pos] == ' ') ++pos;
            continue;
        }
        // A word wider than the line: break it between characters.
        std::size_t cut = pos;
        std::string piece;
        while (cut < end) {
            // The minimum keeps a sequence cut short at the end of the word from reading past it.
            const std::size_t len = std::min(TextLayout::CodePointLength(static_cast<unsigned char>(para[cut])), end - cut);
            std::string next = piece + std::string(para.substr(cut, len));
            // The first character is taken even if it is wider than `wrap`; otherwise `pos` would
            // not advance and the loop would never end.
            if (!piece.empty() && device.MeasureText(font, next) > wrap) break;
            piece = std::move(next);
            cut += len;
        }
        out.push_back({piece, device.MeasureText(font, piece)});
        pos = cut;
    }
    if (!line.empty()) out.push_back({line, device.MeasureText(font, line)});
}

}  // namespace

TextLayout TextLayout::Make(IRenderDevice& device, const FontStyle& font, std::string_view text, float wrapWidth,
                            int maxLines, float spacingY) {
    TextLayout layout;
    layout.lineHeight = device.LineHeight(font);
    std::size_t start = 0;
    // With `<=`, empty text gives one line and "a\n" gives two, the second empty.
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view para = text.substr(start, nl - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        WrapParagraph(device, font, para, wrapWidth, layout.lines);
        start = nl + 1;
    }
    // Dropped before the width is taken, so hidden lines don't widen the block.
    if (maxLines > 0 && static_cast<int>(layout.lines.size()) > maxLines)
        layout.lines.resize(static_cast<std::size_t>(maxLines));
    for (const Line& l : layout.lines) layout.width = std::max(layout.width, l.width);
    const float n = static_cast<float>(layout.lines.size());
    // Spacing counts only between lines: 3 lines of height 20 with spacing 5 give 60 + 10 = 70.
    layout.height = n * layout.lineHeight + std::max(0.0f, n - 1.0f) * spacingY;
    return layout;
}

}  // namespace Engine
