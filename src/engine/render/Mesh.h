#pragma once
// A triangle mesh with one colour per triangle (flat, low-poly look), optionally colours and
// texture coordinates per vertex, and the simple shapes the board and its buildings are made of. Shapes are centred on the origin; front faces wind
// clockwise seen from outside (left-handed, like the rest of the scene).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Affine.h"

namespace Engine {

class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;   // three vertex indices per triangle
    std::vector<Color> colors;    // one per triangle; white when missing
    std::vector<Color> vertexColors;   // optional, one per vertex: multiplies the triangle's colour
    std::vector<Vector2> uvs;          // optional, one per vertex: where a renderer's texture is read

    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    Color TriangleColor(int triangle) const;
    // Whether some colour of the mesh is see-through.
    bool HasTranslucentColor() const;
    // Adds another mesh placed by `placement` and tinted.
    void Append(const Mesh& other, const Affine& placement = {}, Color tint = Color::white());
    // Smallest and largest corner of the vertices.
    void Bounds(Vector3& min, Vector3& max) const;

    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one());
    // A hexagonal prism standing on the y axis; `radius` is centre to corner, corners on ±x.
    static std::shared_ptr<Mesh> HexPrism(float radius = 0.5f, float height = 0.2f);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int rings = 8, int segments = 12);
    // A quad in the xy plane facing -z (seen by a camera looking along +z).
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

    // A shape by name ("box", "hexprism", "cylinder", "cone", "sphere", "quad"), sized by `size`
    // (x and z the footprint, y the height); nullptr for an unknown name.
    static std::shared_ptr<Mesh> Shape(std::string_view name, Vector3 size, int segments = 16);

private:
    // A prism (`top` > 0) or cone (`top` == 0) over a regular polygon of `sides` corners.
    static std::shared_ptr<Mesh> Extrude(int sides, float radius, float height, float topScale, float angleOffset);
    // Makes every triangle face away from the centre (for convex shapes).
    void OrientOutward();
};

}  // namespace Engine
