#pragma once
// A text widget: UTF-8 text (Hangul included) in NanumGothic, regular or bold, at a font size in
// virtual pixels, aligned left, centre or right within its rectangle and placed vertically by its
// pivot (top, middle, bottom). Overflow decides between text and rectangle:
//   ShrinkContent  wrap at the width; shrink the font until the text fits the height
//   ClampContent   wrap at the width; lines below the height are dropped
//   ResizeFreely   one line per paragraph; the rectangle takes the text's size
//   ResizeHeight   wrap at the width; the height takes the text's
#include <cstdint>
#include <string>

#include <boost/json/object.hpp>

#include "engine/render/TextAnchor.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/UIWidget.h"

namespace Engine {

enum class UILabelOverflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };

class UILabel : public UIWidget {
public:
    const std::string& text() const { return m_Text; }
    void SetText(std::string text);
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    bool bold() const { return m_Bold; }
    void SetBold(bool bold);
    TextAlignment alignment() const { return m_Alignment; }
    void SetAlignment(TextAlignment alignment) { m_Alignment = alignment; }
    UILabelOverflow overflow() const { return m_Overflow; }
    void SetOverflow(UILabelOverflow overflow);
    // Outline thickness in virtual pixels (0: none) and colour.
    int outline() const { return m_Outline; }
    void SetOutline(int thickness, Color color = Color::black());
    Color outlineColor() const { return m_OutlineColor; }
    int spacingY() const { return m_SpacingY; }
    void SetSpacingY(int spacing) { m_SpacingY = spacing; }
    // 0: no limit.
    int maxLineCount() const { return m_MaxLines; }
    void SetMaxLineCount(int lines) { m_MaxLines = lines > 0 ? lines : 0; }

    // The text as laid out for the current rectangle (what is drawn), and the font size used.
    TextLayout Layout(int* usedFontSize = nullptr) const;
    // The size the text takes on one line per paragraph.
    Vector2 NaturalSize() const override;
    void Fill(UIDrawContext& context, float alpha) const override;
    // Fits the rectangle again when the render device changed since the last fit (its fonts
    // measure differently); the UI root calls it at every layout step.
    void RefitForDevice();

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

private:
    // Resizing overflows follow the text.
    void FitRectangle();

    std::string m_Text;
    int m_FontSize = 24;
    bool m_Bold = false;
    TextAlignment m_Alignment = TextAlignment::Center;
    UILabelOverflow m_Overflow = UILabelOverflow::ShrinkContent;
    int m_Outline = 0;
    Color m_OutlineColor = Color::black();
    int m_SpacingY = 0;
    int m_MaxLines = 0;
    std::uint64_t m_FitGeneration = 0;
};

}  // namespace Engine
