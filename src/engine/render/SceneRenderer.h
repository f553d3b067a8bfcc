#pragma once
// Turns the scene into the frame's draw list. For every camera in depth order, a scene pass: the
// view's projection, the light, and the meshes and 3D texts on the camera's culling mask, placed
// by their transforms. The device draws the pass with a depth buffer. A camera with a custom pass
// (the UI camera) draws through it instead, and opens passes of its own for models among widgets.
// A camera that clears to a solid colour covers everything below it: the frame starts there.
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace Engine {

class MeshRenderer;
class TextMesh;

class SceneRenderer {
public:
    // Makes the Graphics frame builder draw the scene.
    static void Install();
    static void BuildFrame(DrawList& out);

    // Opens a pass of `view` lit by the scene's light; meshes and texts added next belong to it.
    static void BeginPass(const Camera::View& view, DrawList& out, const DrawClip& clip = {});
    // Adds one mesh or 3D text of the open pass as seen by the view.
    static void AddMesh(const Camera::View& view, const MeshRenderer& renderer, DrawList& out);
    static void AddText(const Camera::View& view, const TextMesh& text, DrawList& out);
    // The default pass of a camera: every mesh and 3D text on its layers.
    static void DrawCamera(const Camera& camera, DrawList& out);

    // World → clip space of a view (column-major): x right, y up, depth -1 at the near plane and
    // 1 at the far one; the same mapping as Camera::View::Project.
    static void ViewProjection(const Camera::View& view, float out[16]);
};

}  // namespace Engine
