#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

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

Color32 Shade(Color base, float light) {
    return Color32::FromFloats(base.r * light, base.g * light, base.b * light, base.a);
}

// Clips a camera-space polygon against the near plane (z >= near). Returns the vertex count.
int ClipNear(const Vector3* in, int count, float nearZ, Vector3* out) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Vector3 a = in[i];
        const Vector3 b = in[(i + 1) % count];
        const bool aIn = a.z >= nearZ;
        const bool bIn = b.z >= nearZ;
        if (aIn) out[n++] = a;
        if (aIn != bIn) {
            const float t = (nearZ - a.z) / (b.z - a.z);
            out[n++] = a + (b - a) * t;
        }
    }
    return n;
}

}  // namespace

void SceneRenderer::Install() { Graphics::SetFrameBuilder([](DrawList& out) { BuildFrame(out); }); }

SceneRenderer::Batch SceneRenderer::NewBatch() {
    Batch batch;
    if (Light* light = Light::Active()) {
        batch.lightDirection = light->Direction();
        batch.ambient = light->ambient();
        batch.intensity = light->intensity();
        batch.lightColor = light->color();
    } else {
        batch.lightDirection = Light::DefaultDirection();
    }
    return batch;
}

void SceneRenderer::CollectMesh(const Camera::View& view, const MeshRenderer& renderer, Batch& batch) {
    const MeshFilter* filter = renderer.GetComponent<MeshFilter>();
    if (filter == nullptr || filter->mesh() == nullptr) return;
    const Mesh& mesh = *filter->mesh();
    const Affine world = Affine::Of(*renderer.transform());
    // Mirrored objects turn their faces inside out.
    const bool mirrored = Vector3::Dot(world.axisX, Vector3::Cross(world.axisY, world.axisZ)) < 0.0f;

    static thread_local std::vector<Vector3> cam;
    cam.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) cam[i] = view.ToCamera(world.Point(mesh.vertices[i]));

    const Vector3 towardLight = -view.worldToCamera.Direction(batch.lightDirection).Normalized();
    const Color tint = renderer.color() * batch.lightColor;
    const int triangles = mesh.TriangleCount();
    for (int t = 0; t < triangles; ++t) {
        const std::size_t k = static_cast<std::size_t>(t) * 3;
        const auto ia = static_cast<std::size_t>(mesh.triangles[k]);
        const auto ib = static_cast<std::size_t>(mesh.triangles[k + 1]);
        const auto ic = static_cast<std::size_t>(mesh.triangles[k + 2]);
        if (ia >= cam.size() || ib >= cam.size() || ic >= cam.size()) continue;
        Vector3 tri[3] = {cam[ia], cam[ib], cam[ic]};
        if (tri[0].z < view.nearPlane && tri[1].z < view.nearPlane && tri[2].z < view.nearPlane) continue;
        if (tri[0].z > view.farPlane && tri[1].z > view.farPlane && tri[2].z > view.farPlane) continue;
        Vector3 normal = Vector3::Cross(tri[1] - tri[0], tri[2] - tri[0]);
        if (mirrored) normal = -normal;
        // Facing the camera: the normal points back at the eye (orthographic: at -z).
        const float facing = view.orthographic ? normal.z : Vector3::Dot(normal, tri[0]);
        if (facing >= 0.0f) {
            if (!renderer.doubleSided()) continue;
            normal = -normal;
        }
        float light = 1.0f;
        if (renderer.lit()) {
            const float diffuse = std::max(0.0f, Vector3::Dot(normal.Normalized(), towardLight));
            light = batch.ambient + (1.0f - batch.ambient) * diffuse * batch.intensity;
        }
        const Color32 color = Shade(mesh.TriangleColor(t) * tint, light);

        Vector3 poly[4];
        const int n = ClipNear(tri, 3, view.nearPlane, poly);
        if (n < 3) continue;
        Vector3 screen[4];
        float depth = 0.0f;
        for (int i = 0; i < n; ++i) {
            screen[i] = view.Project(poly[i]);
            depth += poly[i].z;
        }
        depth /= static_cast<float>(n);
        // Off-screen triangles are dropped whole.
        float minX = screen[0].x, maxX = screen[0].x, minY = screen[0].y, maxY = screen[0].y;
        for (int i = 1; i < n; ++i) {
            minX = std::min(minX, screen[i].x);
            maxX = std::max(maxX, screen[i].x);
            minY = std::min(minY, screen[i].y);
            maxY = std::max(maxY, screen[i].y);
        }
        if (maxX < 0.0f || maxY < 0.0f || minX > view.width || minY > view.height) continue;
        for (int i = 1; i + 1 < n; ++i) {
            PaintItem item;
            item.depth = depth;
            item.v[0] = DrawVertex{screen[0].x, screen[0].y, color, 0.0f, 0.0f};
            item.v[1] = DrawVertex{screen[i].x, screen[i].y, color, 0.0f, 0.0f};
            item.v[2] = DrawVertex{screen[i + 1].x, screen[i + 1].y, color, 0.0f, 0.0f};
            batch.items.push_back(item);
        }
    }
}

void SceneRenderer::CollectText(const Camera::View& view, const TextMesh& textMesh, Batch& batch) {
    if (textMesh.text().empty() || textMesh.characterSize() <= 0.0f) return;
    IRenderDevice& device = Graphics::Device();
    const FontStyle measureFont{textMesh.fontSize(), textMesh.bold(), 0};
    const TextLayout layout = TextLayout::Make(device, measureFont, textMesh.text(), 0.0f);
    if (layout.lines.empty() || layout.lineHeight <= 0.0f) return;
    // World units per measured pixel.
    const float unit = textMesh.characterSize() / layout.lineHeight;
    float fx = 0.0f;
    float fy = 0.0f;
    AnchorFactors(textMesh.anchor(), fx, fy);
    const Affine world = Affine::Of(*textMesh.transform());
    const Vector3 anchorCam = view.ToCamera(world.origin);
    if (anchorCam.z < view.nearPlane || anchorCam.z > view.farPlane) return;
    const Color32 color = Color32::FromFloats(textMesh.color().r, textMesh.color().g, textMesh.color().b, textMesh.color().a);

    for (std::size_t li = 0; li < layout.lines.size(); ++li) {
        const TextLayout::Line& line = layout.lines[li];
        if (line.text.empty()) continue;
        const float align = textMesh.alignment() == TextAlignment::Left ? 0.0f
                            : textMesh.alignment() == TextAlignment::Center ? 0.5f : 1.0f;
        // The line's box in measured pixels, relative to the anchor (x right, y down).
        const float left = -fx * layout.width + align * (layout.width - line.width);
        const float top = -fy * layout.height + static_cast<float>(li) * layout.lineHeight;
        Vector3 corners[4];
        float nearest = anchorCam.z;
        const float xs[4] = {left, left + line.width, left + line.width, left};
        const float ys[4] = {top, top, top + layout.lineHeight, top + layout.lineHeight};
        bool visible = true;
        for (int i = 0; i < 4; ++i) {
            if (textMesh.billboard()) {
                const Vector3 c = anchorCam + Vector3{xs[i] * unit, -ys[i] * unit, 0.0f};
                corners[i] = view.Project(c);
            } else {
                const Vector3 c = view.ToCamera(world.Point({xs[i] * unit, -ys[i] * unit, 0.0f}));
                if (c.z < view.nearPlane) visible = false;
                nearest = std::min(nearest, c.z);
                corners[i] = view.Project(c);
            }
        }
        if (!visible) continue;
        const float screenHeight = std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
        if (screenHeight < 2.0f) continue;   // too small to read
        DrawText text;
        text.text = line.text;
        // Render near the drawn size (rounded to even pixels so the text cache stays small).
        const int pixel = std::clamp(static_cast<int>(screenHeight * textMesh.fontSize() / layout.lineHeight / 2.0f) * 2, 4, 256);
        text.font = FontStyle{pixel, textMesh.bold(), 0};
        text.color = color;
        for (int i = 0; i < 4; ++i) {
            text.corners[i][0] = corners[i].x;
            text.corners[i][1] = corners[i].y;
        }
        // Text lies on something (a tile's title): painted from its nearest corner, a line's height
        // nearer still, so the surface under it is not painted over it.
        PaintItem item;
        item.depth = nearest - textMesh.characterSize();
        item.text = static_cast<int>(batch.texts.size());
        batch.texts.push_back(std::move(text));
        batch.items.push_back(item);
    }
}

void SceneRenderer::Emit(Batch& batch, DrawList& out, const DrawClip& clip) {
    std::stable_sort(batch.items.begin(), batch.items.end(),
                     [](const PaintItem& a, const PaintItem& b) { return a.depth > b.depth; });
    for (const PaintItem& item : batch.items) {
        if (item.text >= 0) {
            out.AddText(std::move(batch.texts[static_cast<std::size_t>(item.text)]), clip);
        } else {
            out.AddTriangle(item.v[0], item.v[1], item.v[2], 0, clip);
        }
    }
    batch.items.clear();
    batch.texts.clear();
}

void SceneRenderer::DrawCamera(const Camera& camera, DrawList& out) {
    const Camera::View view = camera.MakeView();
    Batch batch = NewBatch();
    const int mask = camera.cullingMask();
    SceneManager::VisitAll(
        [&](GameObject* o) {
            if (!LayerMask::Contains(mask, o->layer())) return;
            for (MeshRenderer* r : o->GetComponents<MeshRenderer>())
                if (r->enabled()) CollectMesh(view, *r, batch);
            for (TextMesh* t : o->GetComponents<TextMesh>())
                if (t->enabled()) CollectText(view, *t, batch);
        },
        false);
    Emit(batch, out);
}

void SceneRenderer::BuildFrame(DrawList& out) {
    const std::vector<Camera*> cameras = Camera::allCameras();
    Color32 background{0, 0, 0, 255};
    for (Camera* c : cameras) {
        if (c->clearFlags() == CameraClearFlags::SolidColor) {
            const Color bg = c->backgroundColor();
            background = Color32::FromFloats(bg.r, bg.g, bg.b, 1.0f);
            break;
        }
    }
    out.Clear(background);
    for (Camera* c : cameras) {
        if (c->customPass()) {
            c->customPass()(*c, out);
        } else {
            DrawCamera(*c, out);
        }
    }
}

}  // namespace Engine
