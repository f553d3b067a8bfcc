/*
 * Loads and saves the authored fields of a 3D text as JSON. Both directions use the same keys, and
 * the two enums travel as names looked up in tables, so what Write stores Read can restore. Read
 * passes the current values as fallbacks, so a partial object changes only the fields it holds.
 */
#include "engine/render/TextMesh.h"

#include <array>

#include "engine/resource/JsonFields.h"

namespace Engine {

namespace {
// Indexed by the enum's value, so the order must match TextAnchor exactly.
constexpr std::array<const char*, 9> ANCHORS = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                                "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
constexpr std::array<const char*, 3> ALIGNMENTS = {"Left", "Center", "Right"};
}  // namespace

void TextMesh::Read(const boost::json::object& in) {
    m_Text = JsonFields::GetString(in, "text", m_Text);
    // Goes through the setter so that a size of 0 or below becomes 1.
    SetFontSize(JsonFields::GetInt(in, "fontSize", m_FontSize));
    m_CharacterSize = JsonFields::GetFloat(in, "characterSize", m_CharacterSize);
    const std::string anchor = JsonFields::GetString(in, "anchor", ANCHORS[static_cast<std::size_t>(m_Anchor)]);
    // A name that matches no entry leaves the anchor as it was.
    for (std::size_t i = 0; i < ANCHORS.size(); ++i)
        if (anchor == ANCHORS[i]) m_Anchor = static_cast<TextAnchor>(i);
    const std::string alignment = JsonFields::GetString(in, "alignment", ALIGNMENTS[static_cast<std::size_t>(m_Alignment)]);
    for (std::size_t i = 0; i < ALIGNMENTS.size(); ++i)
        if (alignment == ALIGNMENTS[i]) m_Alignment = static_cast<TextAlignment>(i);
    m_Color = JsonFields::GetColor(in, "color", m_Color);
    m_Bold = JsonFields::GetBool(in, "bold", m_Bold);
    m_Billboard = JsonFields::GetBool(in, "billboard", m_Billboard);
}

void TextMesh::Write(boost::json::object& out) const {
    out["text"] = m_Text;
    out["fontSize"] = m_FontSize;
    out["characterSize"] = m_CharacterSize;
    out["anchor"] = ANCHORS[static_cast<std::size_t>(m_Anchor)];
    out["alignment"] = ALIGNMENTS[static_cast<std::size_t>(m_Alignment)];
    out["color"] = JsonFields::FromColor(m_Color);
    out["bold"] = m_Bold;
    out["billboard"] = m_Billboard;
}

}  // namespace Engine
