#pragma once
// Turns the scene into the frame's draw list. For every camera in depth order: the meshes and 3D
// texts on its culling mask are projected, flat shaded by the light, clipped at the near plane,
// sorted back to front (painter's order) and painted with SDL_RenderGeometry-ready triangles. A
// camera with a custom pass (the UI camera) draws through it instead.
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace Engine {

class MeshRenderer;
class TextMesh;

class SceneRenderer {
public:
    // One thing to paint, with its distance from the camera.
    struct PaintItem {
        float depth = 0.0f;
        int text = -1;              // index into the text store, or -1 for a triangle
        DrawVertex v[3];
    };
    struct Batch {
        std::vector<PaintItem> items;
        std::vector<DrawText> texts;
        // The light of this frame (world direction it travels).
        Vector3 lightDirection;
        float ambient = 0.45f;
        float intensity = 1.0f;
        Color lightColor = Color::white();
    };
    // An empty batch lit by the scene's light.
    static Batch NewBatch();

    // Makes the Graphics frame builder draw the scene.
    static void Install();
    static void BuildFrame(DrawList& out);

    // Adds the triangles of one mesh as seen by a view.
    static void CollectMesh(const Camera::View& view, const MeshRenderer& renderer, Batch& batch);
    static void CollectText(const Camera::View& view, const TextMesh& text, Batch& batch);
    // Sorts back to front and paints.
    static void Emit(Batch& batch, DrawList& out, const DrawClip& clip = {});
    // The default pass of a camera: every mesh and 3D text on its layers.
    static void DrawCamera(const Camera& camera, DrawList& out);
};

}  // namespace Engine
