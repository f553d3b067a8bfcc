/*
 * Measures text with the render device's fonts and reconciles it with the widget's rectangle.
 * Layout is the shared step: Fill draws its lines and FitRectangle takes the height from it.
 * Setters that change what is measured call FitRectangle, which alters the rectangle only in the
 * two resizing modes. Measurements hold for one render device, so the device generation of the
 * last fit is kept and compared at layout time.
 */
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Graphics.h"
#include "engine/resource/JsonFields.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UIFields.h"

namespace Engine {

namespace {
// Indexed by the value of UILabelOverflow for both reading and writing, so the order here must
// match the enum.
constexpr std::array<const char*, 4> OVERFLOWS = {"ShrinkContent", "ClampContent", "ResizeFreely", "ResizeHeight"};
// Shrinking stops here. A label whose own font size is already 4 or less is never shrunk.
constexpr int MIN_FONT = 4;
}  // namespace

void UILabel::SetText(std::string text) {
    m_Text = std::move(text);
    FitRectangle();
}

void UILabel::SetFontSize(int size) {
    m_FontSize = std::clamp(size, 1, 256);
    FitRectangle();
}

void UILabel::SetBold(bool bold) {
    m_Bold = bold;
    FitRectangle();
}

void UILabel::SetOverflow(UILabelOverflow overflow) {
    m_Overflow = overflow;
    FitRectangle();
}

void UILabel::SetOutline(int thickness, Color color) {
    m_Outline = std::max(0, thickness);
    m_OutlineColor = color;
}

// Does not change the label: the font size reached by shrinking is handed out through the pointer,
// and m_FontSize stays the wanted size, so a larger rectangle brings the larger text back.
TextLayout UILabel::Layout(int* usedFontSize) const {
    IRenderDevice& device = Graphics::Device();
    const float wrap = m_Overflow == UILabelOverflow::ResizeFreely ? 0.0f : static_cast<float>(width());
    const float spacing = static_cast<float>(m_SpacingY);
    int size = m_FontSize;
    TextLayout layout = TextLayout::Make(device, FontStyle{size, m_Bold, 0}, m_Text, wrap, m_MaxLines, spacing);
    if (m_Overflow == UILabelOverflow::ShrinkContent) {
        // The half pixel of tolerance keeps fractional text measures from costing a font size.
        while (size > MIN_FONT && (layout.height > static_cast<float>(height()) + 0.5f ||
                                   layout.width > static_cast<float>(width()) + 0.5f)) {
            // Steps of a twelfth, at least 1, keep the number of layouts low for large fonts: 48,
            // 44, 41, 38 and so on, then one by one below 24.
            size = std::max(MIN_FONT, size - std::max(1, size / 12));
            layout = TextLayout::Make(device, FontStyle{size, m_Bold, 0}, m_Text, wrap, m_MaxLines, spacing);
        }
    } else if (m_Overflow == UILabelOverflow::ClampContent && layout.lineHeight > 0.0f) {
        // n lines need n line heights but only n - 1 gaps, hence the extra spacing in the
        // numerator. Height 100, lines of 30 and spacing 5 give 105 / 35 = 3 lines. At least one
        // line stays, however low the rectangle.
        const int fit = std::max(1, static_cast<int>((static_cast<float>(height()) + spacing) / (layout.lineHeight + spacing)));
        if (static_cast<int>(layout.lines.size()) > fit) {
            layout.lines.resize(static_cast<std::size_t>(fit));
            // Fill places the block by this height, so it must match the lines that are left.
            layout.height = static_cast<float>(fit) * layout.lineHeight + static_cast<float>(fit - 1) * spacing;
        }
    }
    if (usedFontSize != nullptr) *usedFontSize = size;
    return layout;
}

Vector2 UILabel::NaturalSize() const {
    const TextLayout layout = TextLayout::Make(Graphics::Device(), FontStyle{m_FontSize, m_Bold, 0}, m_Text, 0.0f,
                                               m_MaxLines, static_cast<float>(m_SpacingY));
    return {std::ceil(layout.width), std::ceil(layout.height)};
}

void UILabel::RefitForDevice() {
    if (m_FitGeneration != Graphics::DeviceGeneration()) FitRectangle();
}

// The generation is recorded in every overflow mode, so RefitForDevice does its work once per
// device change and not at every layout step.
void UILabel::FitRectangle() {
    m_FitGeneration = Graphics::DeviceGeneration();
    if (m_Overflow == UILabelOverflow::ResizeFreely) {
        MakePixelPerfect();
    } else if (m_Overflow == UILabelOverflow::ResizeHeight) {
        SetHeight(static_cast<int>(std::ceil(Layout().height)));
    }
}

void UILabel::Fill(UIDrawContext& context, float alpha) const {
    if (m_Text.empty()) return;
    int size = m_FontSize;
    const TextLayout layout = Layout(&size);
    const UIRect rect = localRect();
    // Vertical placement from the pivot's row.
    const int row = static_cast<int>(pivot()) / 3;
    float top = rect.top;
    // UI y points up, so top is the upper edge of the text block. In a rectangle from 0 to 100,
    // text 40 high starts at 70 and ends at 30.
    if (row == 1) top = (rect.top + rect.bottom) * 0.5f + layout.height * 0.5f;
    if (row == 2) top = rect.bottom + layout.height;
    Color tint = color();
    // The alpha passed in already contains this widget's own alpha and that of its parents, so it
    // replaces the colour's alpha. The outline colour has an alpha of its own, which is scaled
    // instead.
    tint.a = alpha;
    Color outline = m_OutlineColor;
    outline.a *= alpha;
    const float spacing = static_cast<float>(m_SpacingY);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLayout::Line& line = layout.lines[i];
        float left = rect.left;
        if (m_Alignment == TextAlignment::Center) left = (rect.left + rect.right - line.width) * 0.5f;
        if (m_Alignment == TextAlignment::Right) left = rect.right - line.width;
        const float lineTop = top - static_cast<float>(i) * (layout.lineHeight + spacing);
        context.AddTextLine(line.text, std::round(left), std::round(lineTop), line.width, layout.lineHeight, size, m_Bold,
                            tint, m_Outline, outline);
    }
}

void UILabel::Read(const boost::json::object& in) {
    UIWidget::Read(in);
    m_Text = JsonFields::GetString(in, "text", m_Text);
    // Fields are set directly rather than through the fitting setters, so the rectangle is fitted
    // once, at the end, when all of them are known.
    m_FontSize = std::clamp(JsonFields::GetInt(in, "fontSize", m_FontSize), 1, 256);
    m_Bold = JsonFields::GetBool(in, "bold", m_Bold);
    // Without an alignment the pivot's column decides.
    const TextAlignment byPivot = static_cast<TextAlignment>(static_cast<int>(pivot()) % 3);
    m_Alignment = UIFields::Alignment(JsonFields::GetString(in, "alignment"), byPivot);
    const std::string overflow = JsonFields::GetString(in, "overflow", OVERFLOWS[static_cast<std::size_t>(m_Overflow)]);
    // An unknown name matches nothing and leaves the current mode.
    for (std::size_t i = 0; i < OVERFLOWS.size(); ++i)
        if (overflow == OVERFLOWS[i]) m_Overflow = static_cast<UILabelOverflow>(i);
    m_Outline = std::max(0, JsonFields::GetInt(in, "outline", m_Outline));
    m_OutlineColor = JsonFields::GetColor(in, "outlineColor", m_OutlineColor);
    m_SpacingY = JsonFields::GetInt(in, "spacingY", m_SpacingY);
    SetMaxLineCount(JsonFields::GetInt(in, "maxLineCount", m_MaxLines));
    FitRectangle();
}

void UILabel::Write(boost::json::object& out) const {
    UIWidget::Write(out);
    out["text"] = m_Text;
    out["fontSize"] = m_FontSize;
    out["bold"] = m_Bold;
    out["alignment"] = UIFields::AlignmentName(m_Alignment);
    out["overflow"] = OVERFLOWS[static_cast<std::size_t>(m_Overflow)];
    out["outline"] = m_Outline;
    out["outlineColor"] = JsonFields::FromColor(m_OutlineColor);
    out["spacingY"] = m_SpacingY;
    out["maxLineCount"] = m_MaxLines;
}

}  // namespace Engine
