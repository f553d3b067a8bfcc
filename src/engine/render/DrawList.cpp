#include "engine/render/DrawList.h"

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
    out.width = std::max(0.0f, std::min(x + width, other.x + other.width) - out.x);
    out.height = std::max(0.0f, std::min(y + height, other.y + other.height) - out.y);
    return out;
}

void DrawList::Clear(Color32 background) {
    m_Background = background;
    m_Commands.clear();
    m_Vertices.clear();
    m_Indices.clear();
    m_Texts.clear();
}

DrawList::Command& DrawList::TriangleCommand(std::uint32_t texture, const DrawClip& clip) {
    if (!m_Commands.empty()) {
        Command& last = m_Commands.back();
        if (last.kind == Kind::Triangles && last.texture == texture && last.clip == clip) return last;
    }
    Command cmd;
    cmd.kind = Kind::Triangles;
    cmd.texture = texture;
    cmd.firstVertex = static_cast<int>(m_Vertices.size());
    cmd.firstIndex = static_cast<int>(m_Indices.size());
    cmd.clip = clip;
    m_Commands.push_back(cmd);
    return m_Commands.back();
}

void DrawList::AddTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                           std::uint32_t texture, const DrawClip& clip) {
    Command& cmd = TriangleCommand(texture, clip);
    const int base = cmd.vertexCount;
    m_Vertices.push_back(a);
    m_Vertices.push_back(b);
    m_Vertices.push_back(c);
    m_Indices.push_back(base);
    m_Indices.push_back(base + 1);
    m_Indices.push_back(base + 2);
    cmd.vertexCount += 3;
    cmd.indexCount += 3;
}

void DrawList::AddQuad(const DrawVertex corners[4], std::uint32_t texture, const DrawClip& clip) {
    Command& cmd = TriangleCommand(texture, clip);
    const int base = cmd.vertexCount;
    for (int i = 0; i < 4; ++i) m_Vertices.push_back(corners[i]);
    for (int i : {0, 1, 2, 0, 2, 3}) m_Indices.push_back(base + i);
    cmd.vertexCount += 4;
    cmd.indexCount += 6;
}

void DrawList::AddRect(float x, float y, float width, float height, Color32 color, std::uint32_t texture,
                       float u0, float v0, float u1, float v1, const DrawClip& clip) {
    const DrawVertex corners[4] = {
        {x, y, color, u0, v0},
        {x + width, y, color, u1, v0},
        {x + width, y + height, color, u1, v1},
        {x, y + height, color, u0, v1},
    };
    AddQuad(corners, texture, clip);
}

void DrawList::AddText(DrawText text, const DrawClip& clip) {
    if (text.text.empty() || text.color.a == 0) return;
    Command cmd;
    cmd.kind = Kind::Text;
    cmd.text = static_cast<int>(m_Texts.size());
    cmd.firstVertex = static_cast<int>(m_Vertices.size());
    cmd.firstIndex = static_cast<int>(m_Indices.size());
    cmd.clip = clip;
    m_Texts.push_back(std::move(text));
    m_Commands.push_back(cmd);
}

int DrawList::TriangleCount() const {
    int count = 0;
    for (const Command& cmd : m_Commands) count += cmd.indexCount / 3;
    return count;
}

}  // namespace Engine
