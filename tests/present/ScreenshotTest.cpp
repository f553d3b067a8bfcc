// The demo scene rendered headless to a PNG by the software renderer, and checked pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>

#include "DemoScene.h"
#include "PresentFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/LayerMask.h"
#include "engine/ui/UISprite.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"

using namespace Engine;

namespace {

bool Near(Color32 c, int r, int g, int b, int tolerance = 4) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

using Screenshot = PresentFixture;

TEST_F(Screenshot, DemoSceneDrawsBoardButtonAndText) {
    DemoScene::RegisterAtlas();
    const DemoScene::Demo demo = DemoScene::Build();
    m_Engine->Frames(2);
    const std::string path = BuildPath("test_present_demo.png");
    ASSERT_TRUE(Graphics::Screenshot(path));
    const PixelImage image = SoftwareRenderer::LoadImage(path);
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);

    // The sky: the board camera's background colour in a corner.
    EXPECT_TRUE(Near(image.At(3, 3), 140, 199, 235)) << int(image.At(3, 3).r) << "," << int(image.At(3, 3).g);

    // The button: its tint left of its label, and rounded corners (the very corner shows the board or sky).
    const Vector2 button = demo.root->UIToScreen(demo.button->transform()->position());
    const Color32 inside = image.At(static_cast<int>(button.x) - 110, static_cast<int>(button.y));
    EXPECT_TRUE(Near(inside, DemoScene::BUTTON_R, DemoScene::BUTTON_G, DemoScene::BUTTON_B))
        << int(inside.r) << "," << int(inside.g) << "," << int(inside.b);
    const Color32 corner = image.At(static_cast<int>(button.x) - 129, static_cast<int>(button.y) - 39);
    EXPECT_FALSE(Near(corner, DemoScene::BUTTON_R, DemoScene::BUTTON_G, DemoScene::BUTTON_B, 30));

    // The button's label: white glyph pixels over the blue.
    int whiteOnButton = 0;
    for (int y = static_cast<int>(button.y) - 20; y < static_cast<int>(button.y) + 20; ++y)
        for (int x = static_cast<int>(button.x) - 90; x < static_cast<int>(button.x) + 90; ++x)
            if (Near(image.At(x, y), 255, 255, 255, 25)) ++whiteOnButton;
    EXPECT_GT(whiteOnButton, 150);

    // The title "안녕하세요 Velmor": white text with a dark outline, where the label is and nowhere beside it.
    const Vector2 title = demo.root->UIToScreen(demo.title->transform()->position());
    const int halfWidth = demo.title->width() / 2;
    auto countText = [&](int x0, int x1) {
        int white = 0;
        int dark = 0;
        for (int y = static_cast<int>(title.y) - 25; y < static_cast<int>(title.y) + 25; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Color32 c = image.At(x, y);
                if (Near(c, 255, 255, 255, 25)) ++white;
                if (c.r < 60 && c.g < 60 && c.b < 90) ++dark;
            }
        }
        return std::make_pair(white, dark);
    };
    const auto [white, dark] = countText(static_cast<int>(title.x) - halfWidth, static_cast<int>(title.x) + halfWidth);
    EXPECT_GT(white, 800);
    EXPECT_GT(dark, 300);
    const auto [whiteBeside, darkBeside] = countText(static_cast<int>(title.x) + halfWidth + 20, 1270);
    EXPECT_EQ(whiteBeside, 0);
    EXPECT_EQ(darkBeside, 0);

    // The board: the middle tile at the centre of the screen, lit (neither sky nor black).
    const Color32 centre = image.At(640, 360);
    EXPECT_FALSE(Near(centre, 140, 199, 235, 10));
    EXPECT_GT(centre.r + centre.g + centre.b, 150);
    // More than one shade on the board: faces turned to the light are brighter than the others.
    int shades = 0;
    Color32 last{0, 0, 0, 0};
    for (int x = 300; x < 980; x += 4) {
        const Color32 c = image.At(x, 330);
        if (!Near(c, last.r, last.g, last.b, 6)) ++shades;
        last = c;
    }
    EXPECT_GT(shades, 5);
}

TEST_F(Screenshot, HeadlessFramesAreNotPaintedUnlessAsked) {
    DemoScene::RegisterAtlas();
    DemoScene::Build();
    EXPECT_FALSE(m_Renderer->WantsFrames());
    m_Engine->Frames(3);
    EXPECT_EQ(m_Renderer->CachedTextCount(), 0u);   // nothing drawn: no text was rendered
    DrawList frame;
    Graphics::BuildFrame(frame);
    EXPECT_GT(frame.TriangleCount(), 300);
    EXPECT_GE(frame.Texts().size(), 3u);   // title, button label, the tile's 3D title
    m_Renderer->Render(frame);
    EXPECT_GE(m_Renderer->CachedTextCount(), 3u);
}

}  // namespace

namespace {

TEST_F(Screenshot, PreviewModelsOnTheUiLayerDrawOverTheirPanel) {
    // A board camera and a UI whose panel has a grey background; a red cube under the panel.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    cam->AddComponent<Camera>()->SetBackgroundColor(Color::black());
    GameObject* rootObject = GameObject::Create("UI Root");
    auto* root = rootObject->AddComponent<UIRoot>();
    GameObject* panel = GameObject::Create("Panel_Ingame_build", rootObject);
    auto* background = panel->AddComponent<UISprite>();
    background->SetDimensions(600, 400);
    background->SetDepth(30);
    background->SetColor(Color{0.5f, 0.5f, 0.5f, 1.0f});
    GameObject* slot = GameObject::Create("Building", panel);
    slot->transform()->SetLocalPosition({150.0f, 0.0f, 0.0f});
    GameObject* model = GameObject::Create("BuildingA_Pink", slot);
    model->transform()->SetLocalPosition({0.0f, 0.0f, -20.0f});
    model->transform()->SetLocalEulerAngles({-90.0f, 180.0f, 0.0f});
    model->transform()->SetLocalScale({80.0f, 80.0f, 80.0f});
    model->AddComponent<MeshFilter>()->SetShape("box", Vector3::one());
    auto* renderer = model->AddComponent<MeshRenderer>();
    renderer->SetColor(Color::red());
    renderer->SetLit(false);
    m_Engine->Frame();

    DrawList frame;
    Graphics::BuildFrame(frame);
    m_Renderer->Render(frame);
    const Vector2 at = root->UIToScreen(slot->transform()->position());
    // Before moving to the UI layer the model belongs to the board camera's layers: seen in
    // perspective from far away, not at the slot, and the panel covers that spot.
    EXPECT_TRUE(Near(m_Renderer->PixelAt(static_cast<int>(at.x), static_cast<int>(at.y)), 128, 128, 128, 3));

    model->SetLayerRecursively(LayerMask::UI);
    Graphics::BuildFrame(frame);
    m_Renderer->Render(frame);
    EXPECT_TRUE(Near(m_Renderer->PixelAt(static_cast<int>(at.x), static_cast<int>(at.y)), 255, 0, 0, 3));
    // 80 px wide: red 30 px from its centre, grey panel 60 px away.
    EXPECT_TRUE(Near(m_Renderer->PixelAt(static_cast<int>(at.x) + 30, static_cast<int>(at.y)), 255, 0, 0, 3));
    EXPECT_TRUE(Near(m_Renderer->PixelAt(static_cast<int>(at.x) + 60, static_cast<int>(at.y)), 128, 128, 128, 3));

    // A popup in front (z = -1000) covers the model too.
    GameObject* popup = GameObject::Create("Panel_CommonPopup", rootObject);
    popup->transform()->SetLocalPosition({0.0f, 0.0f, -1000.0f});
    auto* cover = popup->AddComponent<UISprite>();
    cover->SetDimensions(1280, 720);
    cover->SetColor(Color{0.0f, 0.0f, 1.0f, 1.0f});
    Graphics::BuildFrame(frame);
    m_Renderer->Render(frame);
    EXPECT_TRUE(Near(m_Renderer->PixelAt(static_cast<int>(at.x), static_cast<int>(at.y)), 0, 0, 255, 3));
}

}  // namespace

namespace {

TEST_F(Screenshot, TextLyingOnATileIsNotPaintedOverByTheTile) {
    DemoScene::RegisterAtlas();
    const DemoScene::Demo demo = DemoScene::Build();
    demo.root->gameObject()->SetActive(false);   // the board alone
    const Vector3 tile = demo.tiles.front()->transform()->position();
    demo.camera->transform()->SetPosition(tile + Vector3{0.0f, 1.2f, -1.0f});
    demo.camera->transform()->LookAt(tile);
    m_Engine->Frame();
    DrawList frame;
    Graphics::BuildFrame(frame);
    ASSERT_EQ(frame.Texts().size(), 1u);
    const DrawText& text = frame.Texts()[0];
    m_Renderer->Render(frame);
    // Dark glyph pixels in the upper and in the lower half of the text's box.
    const int top = static_cast<int>(text.corners[0][1]);
    const int bottom = static_cast<int>(text.corners[3][1]);
    const int left = static_cast<int>(std::min(text.corners[0][0], text.corners[3][0]));
    const int right = static_cast<int>(std::max(text.corners[1][0], text.corners[2][0]));
    ASSERT_GT(bottom - top, 20);
    auto darkRows = [&](int y0, int y1) {
        int dark = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = left; x < right; x += 2) {
                const Color32 c = m_Renderer->PixelAt(x, y);
                if (c.r < 80 && c.g < 80 && c.b < 90) ++dark;
            }
        return dark;
    };
    const int middle = (top + bottom) / 2;
    EXPECT_GT(darkRows(top, middle), 100);
    EXPECT_GT(darkRows(middle, bottom), 100);
}

}  // namespace
