/*
 * Turns the cameras and the objects they see into the draw list the device later draws.
 * BuildFrame, handed to Graphics by Install, picks the first camera that still shows and runs each
 * one from there on, through its own custom pass or through DrawCamera. DrawCamera takes one view
 * of the camera, opens a pass with BeginPass and then walks the scene, handing renderers and texts
 * to AddMesh and AddText. The order matters: both add nothing unless a pass is open, and AddMesh
 * reads the light colour back from the pass opened last. The DrawList is the shared state; it also
 * remembers which meshes already have their vertices in it.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Affine.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// The vertices of a mesh as the device takes them: corner by corner, each with its face's normal
// (flat shading), its triangle's colour and its texture coordinates.
void Expand(const Mesh& mesh, std::vector<SceneVertex>& out) {
    out.clear();
    const std::size_t count = mesh.vertices.size();
    const int triangles = mesh.TriangleCount();
    out.reserve(static_cast<std::size_t>(triangles) * 3);
    for (int t = 0; t < triangles; ++t) {
        const std::size_t k = static_cast<std::size_t>(t) * 3;
        const auto ia = static_cast<std::size_t>(mesh.triangles[k]);
        const auto ib = static_cast<std::size_t>(mesh.triangles[k + 1]);
        const auto ic = static_cast<std::size_t>(mesh.triangles[k + 2]);
        // A triangle with an index outside the vertices is skipped whole, so the output may hold
        // fewer than three corners per listed triangle. A negative index becomes huge when cast to
        // size_t and fails the same test.
        if (ia >= count || ib >= count || ic >= count) continue;
        const Vector3 n = Vector3::Cross(mesh.vertices[ib] - mesh.vertices[ia], mesh.vertices[ic] - mesh.vertices[ia]).Normalized();
        const Color face = mesh.TriangleColor(t);
        for (std::size_t i : {ia, ib, ic}) {
            const Vector3 p = mesh.vertices[i];
            // Vertex colours and texture coordinates may be missing or shorter than the vertex
            // list; such corners take the plain face colour and a default uv.
            const Color c = i < mesh.vertexColors.size() ? face * mesh.vertexColors[i] : face;
            const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{};
            out.push_back(SceneVertex{p.x, p.y, p.z, n.x, n.y, n.z, Color32::FromFloats(c.r, c.g, c.b, c.a), uv.x, uv.y});
        }
    }
}

// Column-major 4×4 of an affine map.
void ToMatrix(const Affine& a, float m[16]) {
    const Vector3 cols[4] = {a.axisX, a.axisY, a.axisZ, a.origin};
    for (int c = 0; c < 4; ++c) {
        m[c * 4 + 0] = cols[c].x;
        m[c * 4 + 1] = cols[c].y;
        m[c * 4 + 2] = cols[c].z;
        // The bottom row is 0, 0, 0, 1, so that the origin moves points while the axes only turn
        // and scale them.
        m[c * 4 + 3] = c == 3 ? 1.0f : 0.0f;
    }
}

// The map of normals: the inverse transpose of the linear part (identity when degenerate).
void NormalMatrix(const Affine& a, float m[9]) {
    Affine inverse;
    if (!a.Inverse(inverse)) {
        const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        std::copy(identity, identity + 9, m);
        return;
    }
    // Column c of the transpose holds component c of each of the inverse's axes.
    const Vector3 axes[3] = {inverse.axisX, inverse.axisY, inverse.axisZ};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            const Vector3& axis = axes[r];
            m[c * 3 + r] = c == 0 ? axis.x : c == 1 ? axis.y : axis.z;
        }
}

// A text's corner moved `by` towards the eye along its line of sight: it lands on the same screen
// point but nearer in depth, so the surface a title lies on and things within a line's height of
// it do not cover it, while anything clearly in front still does.
Vector3 TowardEye(const Camera::View& view, Vector3 c, float by) {
    // The depth a corner can give up before it reaches the near plane; the 1% margin keeps it from
    // being clipped there.
    const float room = c.z - view.nearPlane * 1.01f;
    if (view.orthographic) return {c.x, c.y, c.z - std::clamp(by, 0.0f, std::max(0.0f, room))};
    if (c.z <= 0.0f) return c;
    // `by / Length * z` is the depth lost when moving `by` along the ray. For c = (3, 0, 4) and by
    // = 1 the length is 5, the depth lost 0.8 and the pull 0.2, giving (2.4, 0, 3.2): one unit
    // nearer, with x / z still 0.75.
    const float pull = std::clamp(by / c.Length() * c.z, 0.0f, std::max(0.0f, room)) / c.z;   // share of the way
    return c * (1.0f - pull);
}

}  // namespace

void SceneRenderer::Install() { Graphics::SetFrameBuilder([](DrawList& out) { BuildFrame(out); }); }

void SceneRenderer::ViewProjection(const Camera::View& view, float out[16]) {
    float world[16];
    ToMatrix(view.worldToCamera, world);
    const float n = view.nearPlane;
    // Both projections divide by f - n, so a far plane at or before the near one is pushed just
    // past it.
    const float f = view.farPlane > n + 1e-4f ? view.farPlane : n + 1e-4f;
    float p[16] = {};
    // The scales are in pixels, and clip space is 2 wide: with width 1280 and scaleX 640 this is
    // 1, so a perspective point with x equal to z lands on the right edge.
    p[0] = 2.0f * view.scaleX / view.width;
    p[5] = 2.0f * view.scaleY / view.height;
    if (view.orthographic) {
        p[10] = 2.0f / (f - n);
        p[14] = -(f + n) / (f - n);
        p[15] = 1.0f;
    } else {
        // With n = 1 and f = 3 these are 2 and -3: depth 1 gives (2 - 3) / 1 = -1 and depth 3
        // gives (6 - 3) / 3 = 1.
        p[10] = (f + n) / (f - n);
        p[14] = -2.0f * f * n / (f - n);
        // Puts camera z into clip w, so the divide by w shrinks things with distance; the
        // orthographic branch keeps w at 1.
        p[11] = 1.0f;
    }
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            // Row r of p times column c of world: the world → camera map applies first, then the
            // projection.
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += p[k * 4 + r] * world[c * 4 + k];
            out[c * 4 + r] = sum;
        }
}

void SceneRenderer::BeginPass(const Camera::View& view, DrawList& out, const DrawClip& clip) {
    ScenePass pass;
    ViewProjection(view, pass.viewProjection);
    Vector3 direction = Light::DefaultDirection();
    // Found once per pass: the search walks the whole scene.
    if (Light* light = Light::Active()) {
        direction = light->Direction();
        pass.ambient = light->ambient();
        pass.intensity = light->intensity();
        const Color color = light->color();
        pass.lightColor[0] = color.r;
        pass.lightColor[1] = color.g;
        pass.lightColor[2] = color.b;
        pass.lightColor[3] = color.a;
    }
    pass.lightDirection[0] = direction.x;
    pass.lightDirection[1] = direction.y;
    pass.lightDirection[2] = direction.z;
    pass.clip = clip;
    out.BeginScene(pass);
}

void SceneRenderer::AddMesh(const Camera::View& view, const MeshRenderer& renderer, DrawList& out) {
    const MeshFilter* filter = renderer.GetComponent<MeshFilter>();
    if (filter == nullptr || filter->mesh() == nullptr || !out.InScene()) return;
    const Mesh& mesh = *filter->mesh();
    SceneMesh item;
    // Geometry is looked up by the mesh's address, so objects sharing a mesh share one vertex
    // range and only the first expands it. A negative result means it is not in the list yet.
    item.firstVertex = out.FindGeometry(&mesh, item.vertexCount);
    if (item.firstVertex < 0) {
        // Kept between calls to reuse its memory; its contents last only until the next expansion
        // on this thread.
        static thread_local std::vector<SceneVertex> expanded;
        Expand(mesh, expanded);
        item.vertexCount = static_cast<int>(expanded.size());
        item.firstVertex = out.AddGeometry(&mesh, expanded.data(), item.vertexCount);
    }
    if (item.vertexCount == 0) return;
    const Affine world = Affine::Of(*renderer.transform());
    ToMatrix(world, item.model);
    NormalMatrix(world, item.normal);
    // A negative determinant means the placement mirrors: scale (-1, 1, 1) gives -1, while two
    // flipped axes give +1 and keep the winding.
    item.mirrored = Vector3::Dot(world.axisX, Vector3::Cross(world.axisY, world.axisZ)) < 0.0f;
    const float* light = out.Scenes().back().lightColor;
    const Color tint = renderer.color() * Color(light[0], light[1], light[2], light[3]);
    item.tint[0] = tint.r;
    item.tint[1] = tint.g;
    item.tint[2] = tint.b;
    item.tint[3] = tint.a;
    item.texture = renderer.texture();
    item.lit = renderer.lit();
    item.doubleSided = renderer.doubleSided();
    item.blended = tint.a < 1.0f || mesh.HasTranslucentColor();
    // Depth along the view axis of the object's origin, not the straight-line distance.
    item.distance = view.ToCamera(world.origin).z;
    out.AddSceneMesh(item);
}

void SceneRenderer::AddText(const Camera::View& view, const TextMesh& textMesh, DrawList& out) {
    if (textMesh.text().empty() || textMesh.characterSize() <= 0.0f || !out.InScene()) return;
    IRenderDevice& device = Graphics::Device();
    const FontStyle measureFont{textMesh.fontSize(), textMesh.bold(), 0};
    const TextLayout layout = TextLayout::Make(device, measureFont, textMesh.text(), 0.0f);
    // The line height is a divisor below, for the world size and again for the pixel size.
    if (layout.lines.empty() || layout.lineHeight <= 0.0f) return;
    // World units per measured pixel.
    const float unit = textMesh.characterSize() / layout.lineHeight;
    float fx = 0.0f;
    float fy = 0.0f;
    AnchorFactors(textMesh.anchor(), fx, fy);
    const Affine world = Affine::Of(*textMesh.transform());
    const Vector3 anchorCam = view.ToCamera(world.origin);
    // The anchor alone decides here, so a text whose anchor is outside the depth range is dropped
    // even if part of it reaches inside.
    if (anchorCam.z < view.nearPlane || anchorCam.z > view.farPlane) return;
    Affine cameraToWorld;
    view.worldToCamera.Inverse(cameraToWorld);
    const Color32 color = Color32::FromFloats(textMesh.color().r, textMesh.color().g, textMesh.color().b, textMesh.color().a);

    for (std::size_t li = 0; li < layout.lines.size(); ++li) {
        const TextLayout::Line& line = layout.lines[li];
        if (line.text.empty()) continue;
        const float align = textMesh.alignment() == TextAlignment::Left ? 0.0f
                            : textMesh.alignment() == TextAlignment::Center ? 0.5f : 1.0f;
        // The line's box in measured pixels, relative to the anchor (x right, y down).
        const float left = -fx * layout.width + align * (layout.width - line.width);
        const float top = -fy * layout.height + static_cast<float>(li) * layout.lineHeight;
        const float xs[4] = {left, left + line.width, left + line.width, left};
        const float ys[4] = {top, top, top + layout.lineHeight, top + layout.lineHeight};
        DrawText text;
        bool visible = true;
        // Corners run top left, top right, bottom right, bottom left; the height measured after
        // the loop relies on 0 and 3 being the left edge.
        for (int i = 0; i < 4; ++i) {
            const Vector3 offset{xs[i] * unit, -ys[i] * unit, 0.0f};
            // A billboard adds the offset in camera space, so the object's rotation and scale do
            // not affect it; other text goes through the full transform.
            const Vector3 c = textMesh.billboard() ? anchorCam + offset : view.ToCamera(world.Point(offset));
            if (c.z < view.nearPlane) visible = false;
            const Vector3 screen = view.Project(c);
            // Only the world corners are pulled towards the eye; the screen corners come from the
            // unmoved point.
            const Vector3 w = cameraToWorld.Point(TowardEye(view, c, textMesh.characterSize()));
            text.corners[i][0] = screen.x;
            text.corners[i][1] = screen.y;
            text.world[i][0] = w.x;
            text.world[i][1] = w.y;
            text.world[i][2] = w.z;
        }
        if (!visible) continue;
        const float screenHeight = std::hypot(text.corners[3][0] - text.corners[0][0], text.corners[3][1] - text.corners[0][1]);
        if (screenHeight < 2.0f) continue;   // too small to read
        text.text = line.text;
        // Rendered near the drawn size (rounded to even pixels so the text cache stays small).
        const int pixel = std::clamp(static_cast<int>(screenHeight * textMesh.fontSize() / layout.lineHeight / 2.0f) * 2, 4, 256);
        // Screen height covers a whole line, so it is scaled by font size over line height: 51
        // pixels at size 32 and line height 40 give 40.8, halved and cut to 20, then doubled to
        // 40.
        text.font = FontStyle{pixel, textMesh.bold(), 0};
        text.color = color;
        // Lines of one text share the anchor's depth, so they sort together against other blended
        // items.
        text.distance = anchorCam.z;
        out.AddSceneText(std::move(text));
    }
}

void SceneRenderer::DrawCamera(const Camera& camera, DrawList& out) {
    const Camera::View view = camera.MakeView();
    BeginPass(view, out);
    const int mask = camera.cullingMask();
    SceneManager::VisitAll(
        [&](GameObject* o) {
            if (!LayerMask::Contains(mask, o->layer())) return;
            for (MeshRenderer* r : o->GetComponents<MeshRenderer>())
                if (r->enabled()) AddMesh(view, *r, out);
            for (TextMesh* t : o->GetComponents<TextMesh>())
                if (t->enabled()) AddText(view, *t, out);
        },
        false);
}

void SceneRenderer::BuildFrame(DrawList& out) {
    const std::vector<Camera*> cameras = Camera::allCameras();
    // A camera that clears to a solid colour covers the whole screen: the cameras below it are
    // not seen, so the frame starts at the last such camera, with its colour as the background.
    std::size_t first = 0;
    Color32 background{0, 0, 0, 255};
    // There is no early exit, so the last solid-colour camera wins; with none, all cameras draw
    // over opaque black.
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (cameras[i]->clearFlags() != CameraClearFlags::SolidColor) continue;
        const Color bg = cameras[i]->backgroundColor();
        background = Color32::FromFloats(bg.r, bg.g, bg.b, 1.0f);
        first = i;
    }
    out.Clear(background);
    for (std::size_t i = first; i < cameras.size(); ++i) {
        Camera* c = cameras[i];
        // A custom pass replaces DrawCamera entirely, so it has to call BeginPass itself before
        // adding meshes or 3D texts.
        if (c->customPass()) {
            c->customPass()(*c, out);
        } else {
            DrawCamera(*c, out);
        }
    }
}

}  // namespace Engine
