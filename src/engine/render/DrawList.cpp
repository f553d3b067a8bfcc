/*
 * Records a frame as commands over shared arrays, noting where a command's data starts and
 * appending only at the ends. Clear starts a frame; after that, 2D triangles grow the last command
 * while its texture and clip match, and a scene pass takes meshes and texts for as long as its
 * command is the last one. Playing order is therefore the order of calls, and adding 2D content
 * closes an open pass.
 */
#include "engine/render/DrawList.h"

namespace Engine {

void DrawList::Clear(Color32 background) {
    m_Background = background;
    m_Commands.clear();
    m_Vertices.clear();
    m_Indices.clear();
    m_Texts.clear();
    m_Scenes.clear();
    m_SceneMeshes.clear();
    m_SceneVertices.clear();
    // The stored ranges point into m_SceneVertices, just emptied, so shape keys last for one frame
    // only.
    m_Geometry.clear();
}

// Returns the command that new triangles go into. The reference holds only until m_Commands grows,
// so callers finish with it before adding another command.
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
    // Indices count from the command's own first vertex: a second quad joined to a first has base
    // 4 and adds 4, 5, 6, 4, 6, 7.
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
    // Empty or fully transparent text adds no command, so it leaves an open scene pass open.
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

void DrawList::BeginScene(const ScenePass& pass) {
    ScenePass open = pass;
    // Ranges set by the caller are replaced: they must start at the current ends of the lists,
    // where the pass's meshes and texts will be appended.
    open.firstMesh = static_cast<int>(m_SceneMeshes.size());
    open.meshCount = 0;
    open.firstText = static_cast<int>(m_Texts.size());
    open.textCount = 0;
    Command cmd;
    cmd.kind = Kind::Scene;
    cmd.scene = static_cast<int>(m_Scenes.size());
    cmd.firstVertex = static_cast<int>(m_Vertices.size());
    cmd.firstIndex = static_cast<int>(m_Indices.size());
    cmd.clip = pass.clip;
    m_Scenes.push_back(open);
    m_Commands.push_back(cmd);
}

int DrawList::FindGeometry(const void* key, int& count) const {
    const auto it = m_Geometry.find(key);
    if (it == m_Geometry.end()) return -1;
    count = it->second.second;
    return it->second.first;
}

// A null key stores the vertices without remembering them. A key used again moves to the newer
// range, while the older vertices stay for meshes that already refer to them.
int DrawList::AddGeometry(const void* key, const SceneVertex* vertices, int count) {
    const int first = static_cast<int>(m_SceneVertices.size());
    if (count > 0) m_SceneVertices.insert(m_SceneVertices.end(), vertices, vertices + count);
    if (key != nullptr) m_Geometry[key] = {first, count};
    return first;
}

void DrawList::AddSceneMesh(const SceneMesh& mesh) {
    if (!InScene() || mesh.vertexCount <= 0) return;
    ScenePass& pass = m_Scenes.back();
    m_SceneMeshes.push_back(mesh);
    ++pass.meshCount;
}

void DrawList::AddSceneText(DrawText text) {
    if (!InScene() || text.text.empty() || text.color.a == 0) return;
    // Texts added to a pass must stay one range: nothing else is added while the pass is open.
    ScenePass& pass = m_Scenes.back();
    text.inScene = true;
    m_Texts.push_back(std::move(text));
    ++pass.textCount;
}

int DrawList::TriangleCount() const {
    int count = 0;
    for (const Command& cmd : m_Commands) count += cmd.indexCount / 3;
    // A shared shape counts once for each mesh that draws it, though its vertices are stored once.
    for (const SceneMesh& mesh : m_SceneMeshes) count += mesh.vertexCount / 3;
    return count;
}

}  // namespace Engine
