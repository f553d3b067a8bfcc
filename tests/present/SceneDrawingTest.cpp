// Scene passes on the GL device, headless: the depth buffer decides which surface shows (not the
// order things are listed in), blended meshes go over opaque ones, back faces are culled unless a
// mesh is double-sided, textures are read at the mesh's coordinates, the light shades as the scene's
// Light says, edges are multisampled, and a camera that clears to a colour hides the ones below it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "PresentFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Transform.h"

using namespace Engine;

namespace {

bool Near(Color32 c, int r, int g, int b, int tolerance = 4) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

std::string Show(Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

class SceneDrawing : public PresentFixture {
protected:
    void SetUp() override {
        PresentFixture::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera = cam->AddComponent<Camera>();
        camera->SetBackgroundColor(Color::black());
    }

    MeshRenderer* Shape(const std::string& shape, Vector3 size, Vector3 position, Vector3 euler, Color color) {
        GameObject* o = GameObject::Create(shape);
        o->transform()->SetPosition(position);
        o->transform()->SetEulerAngles(euler);
        o->AddComponent<MeshFilter>()->SetShape(shape, size);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetColor(color);
        r->SetLit(false);
        return r;
    }

    // Draws the scene (into a PNG file too when named); At reads the pixel a world point lands on.
    void Draw(const std::string& file = {}) {
        m_Engine->Frame();
        DrawList frame;
        Graphics::BuildFrame(frame);
        if (file.empty()) {
            m_Renderer->Render(frame);
        } else {
            EXPECT_TRUE(m_Renderer->Screenshot(frame, BuildPath(file)));
        }
    }
    Color32 At(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return m_Renderer->PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    Camera* camera = nullptr;
};

TEST_F(SceneDrawing, InterpenetratingBoxesEachWinWhereTheyAreNearer) {
    // Two slabs crossing in an X seen from above: the red one turned so that its right end comes
    // nearer the camera, the blue one its left end. Listed blue first, red first: same picture.
    for (bool redFirst : {true, false}) {
        MeshRenderer* a = nullptr;
        MeshRenderer* b = nullptr;
        if (redFirst) {
            a = Shape("box", {6.0f, 3.0f, 0.4f}, {}, {0.0f, 30.0f, 0.0f}, Color::red());
            b = Shape("box", {6.0f, 3.0f, 0.4f}, {}, {0.0f, -30.0f, 0.0f}, Color::blue());
        } else {
            b = Shape("box", {6.0f, 3.0f, 0.4f}, {}, {0.0f, -30.0f, 0.0f}, Color::blue());
            a = Shape("box", {6.0f, 3.0f, 0.4f}, {}, {0.0f, 30.0f, 0.0f}, Color::red());
        }
        ASSERT_LT(a->transform()->TransformPoint({2.0f, 0.0f, 0.0f}).z, 0.0f);   // red's right end is nearer
        Draw(redFirst ? "test_present_depth.png" : "");
        EXPECT_TRUE(Near(At({1.5f, 0.0f, 0.0f}), 255, 0, 0)) << Show(At({1.5f, 0.0f, 0.0f}));
        EXPECT_TRUE(Near(At({-1.5f, 0.0f, 0.0f}), 0, 0, 255)) << Show(At({-1.5f, 0.0f, 0.0f}));
        EXPECT_TRUE(Near(At({1.5f, 1.2f, 0.0f}), 255, 0, 0));
        EXPECT_TRUE(Near(At({-1.5f, -1.2f, 0.0f}), 0, 0, 255));
        EXPECT_TRUE(Near(At({0.0f, 2.5f, 0.0f}), 0, 0, 0));   // above both: the background
        DestroyImmediate(a->gameObject());
        DestroyImmediate(b->gameObject());
    }
}

TEST_F(SceneDrawing, SeeThroughMeshesBlendOverOpaqueOnesAndHideBehindThem) {
    // Listed before the box they cover, the glass still blends over it; the one behind the box
    // does not show through it, only beside it.
    Shape("quad", {2.0f, 2.0f, 1.0f}, {-1.0f, 0.0f, -2.0f}, {}, Color{0.0f, 1.0f, 0.0f, 0.5f});
    Shape("quad", {2.0f, 2.0f, 1.0f}, {1.5f, 0.0f, 3.0f}, {}, Color{0.0f, 1.0f, 0.0f, 0.5f});
    Shape("box", {3.0f, 3.0f, 1.0f}, {}, {}, Color::red());
    Draw();
    const Color32 blended = At({-1.0f, 0.0f, -2.0f});
    EXPECT_TRUE(Near(blended, 128, 128, 0, 6)) << Show(blended);
    EXPECT_TRUE(Near(At({1.0f, 0.0f, -0.5f}), 255, 0, 0)) << Show(At({1.0f, 0.0f, -0.5f}));
    // Beside the box the far glass shows over the black background.
    const Color32 beside = At({2.3f, 0.0f, 3.0f});
    EXPECT_TRUE(Near(beside, 0, 128, 0, 6)) << Show(beside);
}

TEST_F(SceneDrawing, BackFacesAreCulledUnlessDoubleSided) {
    // A quad faces -z (the camera); turned round it shows its back.
    MeshRenderer* front = Shape("quad", {2.0f, 2.0f, 1.0f}, {-2.0f, 0.0f, 0.0f}, {}, Color::red());
    MeshRenderer* back = Shape("quad", {2.0f, 2.0f, 1.0f}, {2.0f, 0.0f, 0.0f}, {0.0f, 180.0f, 0.0f}, Color::red());
    // Mirrored by a negative scale, a box keeps its outside out: its front face is the one lit
    // by a light shining at it (its far face, seen from inside, would show the ambient share).
    GameObject::Create("Sun")->AddComponent<Light>();
    MeshRenderer* mirrored = Shape("box", {1.0f, 1.0f, 1.0f}, {0.0f, -2.5f, 0.0f}, {}, Color::white());
    mirrored->transform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    mirrored->SetLit(true);
    Draw();
    EXPECT_TRUE(Near(At({-2.0f, 0.0f, 0.0f}), 255, 0, 0));
    EXPECT_TRUE(Near(At({2.0f, 0.0f, 0.0f}), 0, 0, 0)) << Show(At({2.0f, 0.0f, 0.0f}));
    const Color32 outside = At({0.0f, -2.5f, -0.5f});
    EXPECT_GT(outside.r, 240) << Show(outside);
    back->SetDoubleSided(true);
    Draw();
    EXPECT_TRUE(Near(At({2.0f, 0.0f, 0.0f}), 255, 0, 0)) << Show(At({2.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(At({-2.0f, 0.0f, 0.0f}), 255, 0, 0)) << front->gameObject()->name();
}

TEST_F(SceneDrawing, TexturesAreReadAtTheMeshCoordinates) {
    // A 2×1 picture, red then green, across a quad: its left half red, its right half green.
    const Color32 pixels[2] = {{255, 0, 0, 255}, {0, 255, 0, 255}};
    const TextureInfo picture = Graphics::Device().CreateTexture(2, 1, pixels);
    ASSERT_TRUE(picture);
    auto mesh = Mesh::Quad(4.0f, 2.0f);
    mesh->uvs = {{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    mesh->vertexColors = {Color::white(), Color::white(), Color::white(), Color::white()};
    GameObject* o = GameObject::Create("Picture");
    o->AddComponent<MeshFilter>()->SetMesh(mesh);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetLit(false);
    r->SetTexture(picture.id);
    Draw();
    EXPECT_TRUE(Near(At({-1.0f, 0.0f, 0.0f}), 255, 0, 0)) << Show(At({-1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(At({1.0f, 0.0f, 0.0f}), 0, 255, 0)) << Show(At({1.0f, 0.0f, 0.0f}));
    // Vertex colours tint it; a destroyed picture draws nothing.
    mesh->vertexColors.assign(4, Color{0.5f, 0.5f, 0.5f, 1.0f});
    Draw();
    EXPECT_TRUE(Near(At({-1.0f, 0.0f, 0.0f}), 128, 0, 0)) << Show(At({-1.0f, 0.0f, 0.0f}));
    Graphics::Device().DestroyTexture(picture.id);
    Draw();
    EXPECT_TRUE(Near(At({-1.0f, 0.0f, 0.0f}), 0, 0, 0)) << Show(At({-1.0f, 0.0f, 0.0f}));
}

TEST_F(SceneDrawing, TheLightShadesByItsDirectionAmbientAndIntensity) {
    // A white quad facing the camera; the light travels along +z (at its face) or -z (behind it).
    Shape("quad", {4.0f, 4.0f, 1.0f}, {}, {}, Color::white())->SetLit(true);
    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>();
    struct Case {
        float yaw;
        float ambient;
        float intensity;
        int expected;
    };
    const Case cases[] = {
        {0.0f, 0.45f, 1.0f, 255},     // straight at the face: all of it
        {180.0f, 0.45f, 1.0f, 115},   // from behind: the ambient share
        {60.0f, 0.2f, 1.0f, 153},     // at 60°: 0.2 + 0.8 × cos 60°
        {0.0f, 0.2f, 0.5f, 153},      // half intensity
    };
    for (const Case& c : cases) {
        sun->transform()->SetEulerAngles({0.0f, c.yaw, 0.0f});
        light->SetAmbient(c.ambient);
        light->SetIntensity(c.intensity);
        Draw();
        const Color32 p = At({0.0f, 0.0f, 0.0f});
        EXPECT_TRUE(Near(p, c.expected, c.expected, c.expected, 3)) << c.yaw << " " << c.ambient << ": " << Show(p);
    }
}

TEST_F(SceneDrawing, TitlesShowOverWhatTheyLieOnAndHideBehindWhatIsClearlyInFront) {
    // A black title standing on a white slab's front face, and a see-through red glow just in
    // front of it: the title shows over both. A grey box well in front then covers it.
    Shape("box", {6.0f, 3.0f, 1.0f}, {0.0f, 0.0f, 0.5f}, {}, Color::white());
    GameObject* title = GameObject::Create("Title");
    auto* text = title->AddComponent<TextMesh>();
    text->SetText("HH");
    text->SetCharacterSize(1.0f);
    text->SetColor(Color::black());
    Shape("quad", {4.0f, 2.0f, 1.0f}, {0.0f, 0.0f, -0.3f}, {}, Color{1.0f, 0.0f, 0.0f, 0.3f});
    auto darkPixels = [&] {
        Draw("test_present_titles.png");
        const PixelImage image = SoftwareRenderer::LoadImage(BuildPath("test_present_titles.png"));
        int dark = 0;
        for (int y = 300; y < 420; ++y)
            for (int x = 540; x < 740; ++x) {
                const Color32 c = image.At(x, y);
                if (c.r < 60 && c.g < 60 && c.b < 60) ++dark;
            }
        return dark;
    };
    EXPECT_GT(darkPixels(), 500);
    Shape("box", {4.0f, 3.0f, 0.5f}, {0.0f, 0.0f, -4.0f}, {}, Color{0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_EQ(darkPixels(), 0);
}

TEST_F(SceneDrawing, EdgesAreMultisampled) {
    ASSERT_GT(m_Renderer->Samples(), 1) << m_Renderer->Description();
    Shape("box", {3.0f, 3.0f, 3.0f}, {}, {0.0f, 0.0f, 20.0f}, Color::white());
    Draw("test_present_edges.png");
    // A white box on black, unlit: without multisampling every pixel would be one or the other.
    // Along its outline (about 1100 pixels long) pixels are part covered, and nowhere else.
    const PixelImage image = SoftwareRenderer::LoadImage(BuildPath("test_present_edges.png"));
    ASSERT_TRUE(image);
    int partial = 0;
    for (const Color32& p : image.pixels)
        if (p.r > 20 && p.r < 235) ++partial;
    EXPECT_GT(partial, 500);
    EXPECT_LT(partial, 2500);
    EXPECT_TRUE(Near(At({0.0f, 0.0f, 0.0f}), 255, 255, 255, 0));
}

}  // namespace

namespace {

// A camera that clears to a solid colour covers the screen: what the cameras below it see is
// not drawn at all (and its colour is the background); one that clears only depth draws on top.
TEST_F(SceneDrawing, ASolidColourCameraHidesTheCamerasBelowIt) {
    GameObject* lowerObject = GameObject::Create("Lower Camera");
    lowerObject->transform()->SetPosition({0.0f, 0.0f, -30.0f});
    lowerObject->transform()->SetEulerAngles({0.0f, 180.0f, 0.0f});   // looking back, past the main camera
    auto* lower = lowerObject->AddComponent<Camera>();
    lower->SetDepth(-1.0f);
    lower->SetBackgroundColor(Color::green());
    Shape("box", {2.0f, 2.0f, 2.0f}, {0.0f, 0.0f, -40.0f}, {}, Color::red());   // behind the main camera
    camera->SetBackgroundColor(Color::blue());
    Draw();
    DrawList frame;
    Graphics::BuildFrame(frame);
    EXPECT_EQ(frame.Scenes().size(), 1u);   // the main camera's pass alone
    EXPECT_TRUE(Near(m_Renderer->PixelAt(640, 360), 0, 0, 255)) << Show(m_Renderer->PixelAt(640, 360));

    lower->SetDepth(1.0f);
    lower->SetClearFlags(CameraClearFlags::Depth);
    Draw();
    Graphics::BuildFrame(frame);
    EXPECT_EQ(frame.Scenes().size(), 2u);
    EXPECT_TRUE(Near(m_Renderer->PixelAt(640, 360), 255, 0, 0)) << Show(m_Renderer->PixelAt(640, 360));
    EXPECT_TRUE(Near(m_Renderer->PixelAt(20, 20), 0, 0, 255)) << Show(m_Renderer->PixelAt(20, 20));
}

}  // namespace
