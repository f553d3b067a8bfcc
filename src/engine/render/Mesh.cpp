/*
 * Builds triangle meshes for simple shapes, joins meshes, and answers questions about their
 * colours and extent. Shape picks a builder by name; the solid builders lay down vertices, list
 * triangles without keeping to one winding, and finish with OrientOutward to settle it, while Quad
 * sets its own winding. Faces share vertices through indices. Colours may be missing, and a
 * triangle without one counts as white.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

Color Mesh::TriangleColor(int triangle) const {
    return triangle >= 0 && triangle < static_cast<int>(colors.size()) ? colors[static_cast<std::size_t>(triangle)]
                                                                        : Color::white();
}

bool Mesh::HasTranslucentColor() const {
    const auto seeThrough = [](const Color& c) { return c.a < 1.0f; };
    return std::any_of(colors.begin(), colors.end(), seeThrough) ||
           std::any_of(vertexColors.begin(), vertexColors.end(), seeThrough);
}

// Adds a placed copy of the other mesh, which must not be this one, because the loops would then
// grow the arrays they walk. The tint multiplies triangle colours; vertex colours are copied as
// they are.
void Mesh::Append(const Mesh& other, const Affine& placement, Color tint) {
    const int base = static_cast<int>(vertices.size());
    // Must run before the new triangles are added: it pads the existing triangles with white so
    // that the appended colours line up. With 12 triangles and no colours, the first new colour
    // lands at index 12.
    colors.resize(static_cast<std::size_t>(TriangleCount()), Color::white());
    for (const Vector3& v : other.vertices) vertices.push_back(placement.Point(v));
    for (int i : other.triangles) triangles.push_back(base + i);
    for (int t = 0; t < other.TriangleCount(); ++t) colors.push_back(other.TriangleColor(t) * tint);
    // Per-vertex data stays one entry a vertex when either side has it.
    const auto size = static_cast<std::size_t>(base);
    if (!vertexColors.empty() || !other.vertexColors.empty()) {
        // Fills in the vertices that were here before the append, so the new entries start at
        // index base.
        vertexColors.resize(size, Color::white());
        for (std::size_t i = 0; i < other.vertices.size(); ++i)
            vertexColors.push_back(i < other.vertexColors.size() ? other.vertexColors[i] : Color::white());
    }
    if (!uvs.empty() || !other.uvs.empty()) {
        uvs.resize(size);
        for (std::size_t i = 0; i < other.vertices.size(); ++i)
            uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vector2{});
    }
}

void Mesh::Bounds(Vector3& min, Vector3& max) const {
    if (vertices.empty()) {
        min = max = Vector3::zero();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box of a mesh that lies away from
    // it.
    min = max = vertices.front();
    for (const Vector3& v : vertices) {
        min = {std::min(min.x, v.x), std::min(min.y, v.y), std::min(min.z, v.z)};
        max = {std::max(max.x, v.x), std::max(max.y, v.y), std::max(max.z, v.z)};
    }
}

// Swaps two corners of a triangle whose normal points towards the centre of the bounds. This needs
// a shape whose faces all look away from that centre, as the solids built here do. A flat mesh
// such as Quad gives a dot product of 0 and is left alone.
void Mesh::OrientOutward() {
    Vector3 lo;
    Vector3 hi;
    Bounds(lo, hi);
    const Vector3 centre = (lo + hi) * 0.5f;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const Vector3 a = vertices[static_cast<std::size_t>(triangles[t])];
        const Vector3 b = vertices[static_cast<std::size_t>(triangles[t + 1])];
        const Vector3 c = vertices[static_cast<std::size_t>(triangles[t + 2])];
        const Vector3 n = Vector3::Cross(b - a, c - a);
        if (Vector3::Dot(n, (a + b + c) / 3.0f - centre) < 0.0f) std::swap(triangles[t + 1], triangles[t + 2]);
    }
}

std::shared_ptr<Mesh> Mesh::Box(Vector3 size) {
    auto mesh = std::make_shared<Mesh>();
    const Vector3 h = size * 0.5f;
    // The bits of the corner number choose the signs of x, y and z: corner 5, binary 101, is +x,
    // -y, +z. FACES goes round each side in these numbers.
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back({(i & 1) != 0 ? h.x : -h.x, (i & 2) != 0 ? h.y : -h.y, (i & 4) != 0 ? h.z : -h.z});
    static const int FACES[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : FACES) {
        for (int i : {f[0], f[1], f[2], f[0], f[2], f[3]}) mesh->triangles.push_back(i);
    }
    mesh->OrientOutward();
    return mesh;
}

// Vertices are the bottom ring, the top ring unless it is a cone, then the bottom and top centres.
// A six-sided prism has them at 0..5, 6..11, 12 and 13; a six-sided cone at 0..5, 6 and 7. The
// radius reaches to the corners, not to the flat sides.
std::shared_ptr<Mesh> Mesh::Extrude(int sides, float radius, float height, float topScale, float angleOffset) {
    auto mesh = std::make_shared<Mesh>();
    sides = std::clamp(sides, 3, 128);
    const float y0 = -height * 0.5f;
    const float y1 = height * 0.5f;
    for (int i = 0; i < sides; ++i) {
        const float a = angleOffset + 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        mesh->vertices.push_back({radius * std::cos(a), y0, radius * std::sin(a)});
    }
    const bool cone = topScale <= 0.0f;
    if (!cone) {
        for (int i = 0; i < sides; ++i) {
            const Vector3 b = mesh->vertices[static_cast<std::size_t>(i)];
            mesh->vertices.push_back({b.x * topScale, y1, b.z * topScale});
        }
    }
    const int bottomCentre = static_cast<int>(mesh->vertices.size());
    mesh->vertices.push_back({0.0f, y0, 0.0f});
    const int apex = static_cast<int>(mesh->vertices.size());
    mesh->vertices.push_back({0.0f, y1, 0.0f});
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        for (int v : {bottomCentre, i, j}) mesh->triangles.push_back(v);
        if (cone) {
            for (int v : {i, apex, j}) mesh->triangles.push_back(v);
        } else {
            for (int v : {apex, sides + j, sides + i}) mesh->triangles.push_back(v);
            for (int v : {i, sides + i, sides + j, i, sides + j, j}) mesh->triangles.push_back(v);
        }
    }
    mesh->OrientOutward();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::HexPrism(float radius, float height) { return Extrude(6, radius, height, 1.0f, 0.0f); }

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    return Extrude(segments, radius, height, 1.0f, 0.0f);
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
    return Extrude(segments, radius, height, 0.0f, 0.0f);
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int rings, int segments) {
    auto mesh = std::make_shared<Mesh>();
    rings = std::clamp(rings, 2, 64);
    segments = std::clamp(segments, 3, 128);
    const float pi = std::numbers::pi_v<float>;
    mesh->vertices.push_back({0.0f, -radius, 0.0f});
    // Each pole is a single vertex, so only the rings - 1 circles between them are laid out. With
    // 8 rings the first lies at -90 + 22.5 = -67.5 degrees.
    for (int r = 1; r < rings; ++r) {
        const float phi = -pi / 2.0f + pi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s < segments; ++s) {
            const float th = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
            mesh->vertices.push_back({radius * std::cos(phi) * std::cos(th), radius * std::sin(phi),
                                      radius * std::cos(phi) * std::sin(th)});
        }
    }
    const int top = static_cast<int>(mesh->vertices.size());
    mesh->vertices.push_back({0.0f, radius, 0.0f});
    // Circles count from 1, after the bottom pole at index 0, and s wraps so the last segment
    // meets the first: with 16 segments, ringVertex(2, 16) is 1 + 16 + 0 = 17.
    auto ringVertex = [&](int r, int s) { return 1 + (r - 1) * segments + (s % segments); };
    for (int s = 0; s < segments; ++s) {
        for (int v : {0, ringVertex(1, s), ringVertex(1, s + 1)}) mesh->triangles.push_back(v);
        for (int v : {top, ringVertex(rings - 1, s + 1), ringVertex(rings - 1, s)}) mesh->triangles.push_back(v);
        // Fills the bands between neighbouring circles. With 2 rings there are none, and the two
        // pole fans meet at the equator.
        for (int r = 1; r < rings - 1; ++r) {
            const int a = ringVertex(r, s);
            const int b = ringVertex(r, s + 1);
            const int c = ringVertex(r + 1, s + 1);
            const int d = ringVertex(r + 1, s);
            for (int v : {a, d, c, a, c, b}) mesh->triangles.push_back(v);
        }
    }
    mesh->OrientOutward();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    const float w = width * 0.5f;
    const float h = height * 0.5f;
    mesh->vertices = {{-w, -h, 0.0f}, {-w, h, 0.0f}, {w, h, 0.0f}, {w, -h, 0.0f}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};   // clockwise seen from -z: its normal points at -z
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Shape(std::string_view name, Vector3 size, int segments) {
    // Round shapes take the larger of x and z, so a size of {2, 1, 4} gives radius 2.
    const float radius = std::max(size.x, size.z) * 0.5f;
    if (name == "box" || name == "cube") return Box(size);
    if (name == "hexprism" || name == "hex") return HexPrism(radius, size.y);
    if (name == "cylinder") return Cylinder(radius, size.y, segments);
    if (name == "cone") return Cone(radius, size.y, segments);
    // Half as many rings as segments gives equal angles both ways: 16 segments and 8 rings are
    // both steps of 22.5 degrees. The height in size.y is not used.
    if (name == "sphere") return Sphere(radius, std::max(2, segments / 2), segments);
    if (name == "quad") return Quad(size.x, size.y);
    // An unknown name gives null, so callers must test the result.
    return nullptr;
}

}  // namespace Engine
