#pragma once
// One camera's look at the 3D scene within a frame's draw list: the view's world → clip map, the
// light, and the meshes and 3D texts it shows. The device draws a pass with a depth buffer
// (cleared at the pass's start), opaque meshes first, then blended meshes and texts back to front.
#include <cstdint>

#include "engine/render/Color32.h"
#include "engine/render/DrawClip.h"

namespace Engine {

// A corner of a scene triangle in its mesh's own space. Triangles are listed corner by corner
// (no index buffer), each corner with its face's or its own normal.
struct SceneVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float nx = 0.0f;
    float ny = 1.0f;
    float nz = 0.0f;
    Color32 color;
    float u = 0.0f;
    float v = 0.0f;
};

// One mesh placed in the world: a range of the list's scene vertices and how to draw it.
struct SceneMesh {
    int firstVertex = 0;
    int vertexCount = 0;
    // Object → world, column-major 4×4; and the 3×3 map of normals (the inverse transpose).
    float model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float normal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Multiplies every vertex colour (renderer colour × light colour), channels 0..1.
    float tint[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::uint32_t texture = 0;   // 0: untextured
    bool lit = true;
    bool doubleSided = false;
    bool mirrored = false;       // the placement turns faces inside out
    bool blended = false;        // some colour is see-through: drawn after the opaque meshes
    float distance = 0.0f;       // of its centre from the camera, to order blended meshes
};

struct ScenePass {
    // World → clip space, column-major 4×4, with clip y up and depth -1 (near) .. 1 (far).
    float viewProjection[16] = {};
    // Direction the light travels (world), the share of colour always shown, the direct share.
    float lightDirection[3] = {0.0f, -1.0f, 0.0f};
    float ambient = 0.45f;
    float intensity = 1.0f;
    // The light's colour, channels 0..1: folded into each mesh's tint as the mesh is added.
    float lightColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int firstMesh = 0;
    int meshCount = 0;
    int firstText = 0;   // texts of the pass: a range of the list's texts
    int textCount = 0;
    DrawClip clip;
};

}  // namespace Engine
