#pragma once
// Text in the 3D scene (a tile's title, a toll multiplier). A line is `characterSize` world units
// high; the text lies in the object's xy plane (read from -z, like a quad) or, as a billboard,
// always faces the camera at the object's position.
#include <string>

#include <boost/json/object.hpp>

#include "engine/math/Color.h"
#include "engine/render/TextAnchor.h"
#include "engine/scene/Component.h"

namespace Engine {

class TextMesh : public Component {
public:
    const std::string& text() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    // Pixel size the glyphs are measured at; the drawn size follows characterSize and distance.
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size > 1 ? size : 1; }
    float characterSize() const { return m_CharacterSize; }
    void SetCharacterSize(float size) { m_CharacterSize = size; }
    TextAnchor anchor() const { return m_Anchor; }
    void SetAnchor(TextAnchor anchor) { m_Anchor = anchor; }
    TextAlignment alignment() const { return m_Alignment; }
    void SetAlignment(TextAlignment alignment) { m_Alignment = alignment; }
    Color color() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    bool bold() const { return m_Bold; }
    void SetBold(bool bold) { m_Bold = bold; }
    bool billboard() const { return m_Billboard; }
    void SetBillboard(bool billboard) { m_Billboard = billboard; }

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

private:
    std::string m_Text;
    int m_FontSize = 32;
    float m_CharacterSize = 1.0f;
    TextAnchor m_Anchor = TextAnchor::MiddleCenter;
    TextAlignment m_Alignment = TextAlignment::Center;
    Color m_Color = Color::white();
    bool m_Bold = false;
    bool m_Billboard = false;
};

}  // namespace Engine
