// Widget rectangles, anchors, alpha down the hierarchy, natural sizes, label wrapping, grids and
// scroll views.
#include <gtest/gtest.h>

#include <cstdio>

#include "PresentFixture.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAtlas.h"

using namespace Engine;

namespace {

class WidgetLayout : public PresentFixture {
protected:
    void SetUp() override {
        PresentFixture::SetUp();
        rootObject = GameObject::Create("UI Root");
        root = rootObject->AddComponent<UIRoot>();
    }
    UIWidget* Widget(const char* name, GameObject* parent, int w, int h, Vector3 pos = {}) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform()->SetLocalPosition(pos);
        auto* widget = o->AddComponent<UIWidget>();
        widget->SetDimensions(w, h);
        return widget;
    }
    GameObject* rootObject = nullptr;
    UIRoot* root = nullptr;
};

TEST_F(WidgetLayout, VirtualScreenIs720HighAndAsWideAsTheAspect) {
    EXPECT_FLOAT_EQ(root->virtualHeight(), 720.0f);
    EXPECT_FLOAT_EQ(root->virtualWidth(), 1280.0f);
    EXPECT_FLOAT_EQ(root->pixelScale(), 1.0f);
    SoftwareRenderer wide(1800, 900);   // 2:1, scaled 1.25
    Graphics::SetDevice(&wide);
    EXPECT_FLOAT_EQ(root->virtualWidth(), 1440.0f);
    EXPECT_FLOAT_EQ(root->pixelScale(), 1.25f);
    // The centre of the virtual screen is the screen's centre; y runs up.
    const Vector2 ui = root->ScreenToUI({900.0f + 125.0f, 450.0f - 250.0f});
    EXPECT_NEAR(ui.x, 100.0f, 1e-3f);
    EXPECT_NEAR(ui.y, 200.0f, 1e-3f);
    Graphics::SetDevice(m_Renderer.get());
}

TEST_F(WidgetLayout, PivotPlacesTheRectangle) {
    UIWidget* w = Widget("W", rootObject, 200, 100, {10.0f, 20.0f, 0.0f});
    w->SetPivot(UIPivot::TopLeft);
    const UIRect r = w->localRect();
    EXPECT_FLOAT_EQ(r.left, 0.0f);
    EXPECT_FLOAT_EQ(r.right, 200.0f);
    EXPECT_FLOAT_EQ(r.top, 0.0f);
    EXPECT_FLOAT_EQ(r.bottom, -100.0f);
    Vector3 corners[4];
    w->WorldCorners(corners);
    EXPECT_NEAR(corners[1].x, 10.0f, 1e-4f);   // top-left
    EXPECT_NEAR(corners[1].y, 20.0f, 1e-4f);
    EXPECT_NEAR(corners[3].x, 210.0f, 1e-4f);  // bottom-right
    EXPECT_NEAR(corners[3].y, -80.0f, 1e-4f);
}

TEST_F(WidgetLayout, AnchorsFollowTheParentAndTheScreen) {
    UIWidget* panel = Widget("Panel", rootObject, 400, 300, {100.0f, 50.0f, 0.0f});
    UIWidget* bar = Widget("Bar", panel->gameObject(), 10, 10);
    // Full width of the panel minus 20 px a side, a 40 px strip along its top.
    bar->SetAnchor(UIAnchorTarget::Parent, 0.0f, 20, 1.0f, -40, 1.0f, -20, 1.0f, 0);
    m_Engine->Frame();
    EXPECT_EQ(bar->width(), 360);
    EXPECT_EQ(bar->height(), 40);
    EXPECT_NEAR(bar->transform()->localPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(bar->transform()->localPosition().y, 130.0f, 1e-3f);

    // The parent changes size: the anchored child follows in the next layout.
    panel->SetWidth(600);
    m_Engine->Frame();
    EXPECT_EQ(bar->width(), 560);

    // Anchored once: later moves (a tween) are not undone.
    bar->SetAnchorUpdate(UIAnchorUpdate::OnStart);
    m_Engine->Frame();
    bar->transform()->SetLocalPosition({0.0f, -500.0f, 0.0f});
    m_Engine->Frame();
    EXPECT_NEAR(bar->transform()->localPosition().y, -500.0f, 1e-3f);
    bar->SetAnchor(UIAnchorTarget::Parent, 0.0f, 20, 1.0f, -40, 1.0f, -20, 1.0f, 0);   // set again: applies once more
    m_Engine->Frame();
    EXPECT_NEAR(bar->transform()->localPosition().y, 130.0f, 1e-3f);

    // Screen anchoring: the right half of the virtual screen, whatever the parent.
    UIWidget* half = Widget("Half", panel->gameObject(), 1, 1);
    half->SetAnchor(UIAnchorTarget::Screen, 0.5f, 0, 0.0f, 0, 1.0f, 0, 1.0f, 0);
    half->UpdateAnchors();
    EXPECT_EQ(half->width(), 640);
    EXPECT_EQ(half->height(), 720);
    Vector3 c[4];
    half->WorldCorners(c);
    EXPECT_NEAR(c[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(c[2].x, 640.0f, 1e-3f);
    EXPECT_NEAR(c[2].y, 360.0f, 1e-3f);
}

TEST_F(WidgetLayout, AlphaMultipliesDownTheHierarchy) {
    UIWidget* panel = Widget("Panel", rootObject, 10, 10);
    GameObject* plain = GameObject::Create("Plain", panel->gameObject());   // no widget: passes alpha through
    UIWidget* child = Widget("Child", plain, 10, 10);
    panel->SetAlpha(0.5f);
    child->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(child->finalAlpha(), 0.25f);
    const auto entries = root->CollectWidgets();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_FLOAT_EQ(entries[1].alpha, 0.25f);
}

TEST_F(WidgetLayout, SpritesTakeTheirNaturalPixelSize) {
    std::vector<Color32> pixels(16 * 8, Color32{255, 0, 0, 255});
    UISpriteAtlas::Register(UISpriteAtlas::FromPixels("Sheet", 16, 8, pixels, {{"flag_a", 2, 1, 12, 6}}));
    auto* sprite = GameObject::Create("S", rootObject)->AddComponent<UISprite>();
    sprite->SetSpriteName("flag_a");
    EXPECT_TRUE(sprite->HasSprite());
    sprite->MakePixelPerfect();
    EXPECT_EQ(sprite->width(), 12);
    EXPECT_EQ(sprite->height(), 6);
    // A name no sheet has keeps the size (and draws a plain rectangle).
    sprite->SetSpriteName("missing");
    EXPECT_FALSE(sprite->HasSprite());
    sprite->MakePixelPerfect();
    EXPECT_EQ(sprite->width(), 12);
    UISpriteAtlas::Unregister("Sheet");
}

TEST_F(WidgetLayout, SpriteSheetDescriptionsAreCheckedAgainstThePicture) {
    // A PNG header of a 32×16 picture is all the sheet needs to know its size.
    const unsigned char header[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                    0, 0, 0, 32, 0, 0, 0, 16, 8, 6, 0, 0, 0};
    std::vector<std::uint8_t> png(std::begin(header), std::end(header));
    auto atlas = UISpriteAtlas::Load("S", png,
                                     R"({"sprites": [{"name": "ok", "x": 0, "y": 0, "width": 16, "height": 16,
                                                      "border": [4, 4, 4, 4]},
                                                     {"name": "outside", "x": 20, "y": 0, "width": 16, "height": 16},
                                                     {"name": "wild", "x": 0, "y": 0, "width": 8, "height": 8,
                                                      "border": [2.2e42, -5, 3, "x"]},
                                                     {"name": "overflow", "x": 2147483000, "y": 0, "width": 2000, "height": 1},
                                                     {"width": 3}]})");
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(atlas->GetSprite("ok"), nullptr);
    EXPECT_EQ(atlas->GetSprite("ok")->borderLeft, 4);
    EXPECT_EQ(atlas->GetSprite("outside"), nullptr);
    EXPECT_EQ(atlas->GetSprite("overflow"), nullptr);
    // Borders are cut to the sprite: a huge one to its width, a negative or non-number one to 0.
    ASSERT_NE(atlas->GetSprite("wild"), nullptr);
    EXPECT_EQ(atlas->GetSprite("wild")->borderLeft, 8);
    EXPECT_EQ(atlas->GetSprite("wild")->borderBottom, 0);
    EXPECT_EQ(atlas->GetSprite("wild")->borderRight, 3);
    EXPECT_EQ(atlas->GetSprite("wild")->borderTop, 0);
    EXPECT_EQ(atlas->SpriteNames().size(), 2u);
    EXPECT_EQ(UISpriteAtlas::Load("S", png, "not json"), nullptr);
    EXPECT_EQ(UISpriteAtlas::Load("S", {1, 2, 3}, "{}"), nullptr);
}

TEST_F(WidgetLayout, SpriteSheetFilesDrawTheirPictures) {
    // A 32×16 sheet: red on the left, green on the right, written as a PNG by a second renderer.
    const std::string png = BuildPath("test_present_sheet.png");
    const std::string json = BuildPath("test_present_sheet.json");
    {
        SoftwareRenderer painter(32, 16);
        DrawList sheet;
        sheet.Clear(Color32{0, 0, 0, 0});
        sheet.AddRect(0, 0, 16, 16, Color32{255, 0, 0, 255});
        sheet.AddRect(16, 0, 16, 16, Color32{0, 255, 0, 255});
        ASSERT_TRUE(painter.Screenshot(sheet, png));
    }
    std::FILE* f = std::fopen(json.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(R"({"sprites": [{"name": "red", "x": 0, "y": 0, "width": 16, "height": 16},
                                {"name": "green", "x": 16, "y": 0, "width": 16, "height": 16},
                                {"name": "pill", "x": 16, "y": 0, "width": 16, "height": 16,
                                 "border": [8, 8, 8, 8]}]})", f);
    std::fclose(f);
    auto atlas = UISpriteAtlas::LoadFiles("Files", png, json);
    ASSERT_NE(atlas, nullptr);
    UISpriteAtlas::Register(atlas);
    EXPECT_EQ(UISpriteAtlas::LoadFiles("None", png + ".missing", json), nullptr);

    GameObject* o = GameObject::Create("Icon", rootObject);
    o->transform()->SetLocalPosition({100.0f, 50.0f, 0.0f});
    auto* sprite = o->AddComponent<UISprite>();
    sprite->SetAtlas("Files");
    sprite->SetSpriteName("green");
    sprite->MakePixelPerfect();
    sprite->SetDimensions(64, 64);
    Vector2 at;
    ASSERT_TRUE(UIRoot::ScreenCenter(o, at));
    EXPECT_NEAR(at.x, 740.0f, 1e-3f);
    EXPECT_NEAR(at.y, 310.0f, 1e-3f);
    DrawList frame;
    Graphics::BuildFrame(frame);
    m_Renderer->Render(frame);
    const Color32 c = m_Renderer->PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_LT(c.r, 10);
    EXPECT_GT(c.g, 245);
    sprite->SetSpriteName("red");
    Graphics::BuildFrame(frame);
    m_Renderer->Render(frame);
    EXPECT_GT(m_Renderer->PixelAt(static_cast<int>(at.x), static_cast<int>(at.y)).r, 245);
    // Stretched, a sprite whose borders leave no centre draws its edge's colour across the middle
    // (not a plain white quad).
    sprite->SetSpriteName("pill");
    sprite->SetType(UISpriteType::Sliced);
    sprite->SetDimensions(200, 64);
    Graphics::BuildFrame(frame);
    m_Renderer->Render(frame);
    for (float dx : {0.0f, -60.0f, 60.0f}) {
        const Color32 mid = m_Renderer->PixelAt(static_cast<int>(at.x + dx), static_cast<int>(at.y));
        EXPECT_LT(mid.r, 10) << dx;
        EXPECT_GT(mid.g, 245) << dx;
    }
    // So does a nearly empty fill: its stub shows the sprite's first texels.
    sprite->SetType(UISpriteType::Filled);
    sprite->SetSpriteName("green");
    sprite->SetDimensions(400, 64);
    sprite->SetFillAmount(0.02f);
    Graphics::BuildFrame(frame);
    m_Renderer->Render(frame);
    for (int dx : {-199, -194}) {
        const Color32 stub = m_Renderer->PixelAt(static_cast<int>(at.x) + dx, static_cast<int>(at.y));
        EXPECT_LT(stub.r, 10) << dx;
        EXPECT_GT(stub.g, 245) << dx;
    }
    EXPECT_EQ(m_Renderer->PixelAt(static_cast<int>(at.x) - 150, static_cast<int>(at.y)).g, 0);
    UISpriteAtlas::Unregister("Files");
}

TEST_F(WidgetLayout, LabelsWrapAndResize) {
    auto* label = GameObject::Create("L", rootObject)->AddComponent<UILabel>();
    label->SetFontSize(20);
    label->SetOverflow(UILabelOverflow::ResizeFreely);
    label->SetText("안녕하세요 Velmor");
    const Vector2 natural = label->NaturalSize();
    EXPECT_GT(natural.x, 100.0f);
    EXPECT_EQ(label->width(), static_cast<int>(natural.x));
    EXPECT_EQ(label->Layout().lines.size(), 1u);

    // Wrapping just wider than the first word splits at the space; the height follows the lines.
    label->SetOverflow(UILabelOverflow::ResizeHeight);
    label->SetWidth(static_cast<int>(Graphics::Device().MeasureText(FontStyle{20, false, 0}, "안녕하세요")) + 4);
    label->SetText("안녕하세요 Velmor");
    const TextLayout layout = label->Layout();
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].text, "안녕하세요");
    EXPECT_EQ(layout.lines[1].text, "Velmor");
    EXPECT_EQ(label->height(), static_cast<int>(std::ceil(layout.height)));

    // A word wider than the line breaks between characters; explicit newlines always break.
    label->SetWidth(30);
    label->SetText("가나다라마바사");
    EXPECT_GE(label->Layout().lines.size(), 3u);
    label->SetWidth(500);
    label->SetText("one\ntwo\n\nfour");
    EXPECT_EQ(label->Layout().lines.size(), 4u);

    // Made while no device was installed (fixed advances), the size follows the real fonts later.
    Graphics::SetDevice(nullptr);
    label->SetOverflow(UILabelOverflow::ResizeFreely);
    label->SetText("iiiiiiiiii");
    const int guessed = label->width();
    Graphics::SetDevice(m_Renderer.get());
    m_Engine->Frame();
    EXPECT_NE(label->width(), guessed);
    EXPECT_EQ(label->width(), static_cast<int>(std::ceil(label->NaturalSize().x)));

    // Shrinking keeps the text inside a small box.
    label->SetOverflow(UILabelOverflow::ShrinkContent);
    label->SetDimensions(60, 20);
    label->SetText("a rather long line of text");
    int used = 0;
    const TextLayout shrunk = label->Layout(&used);
    EXPECT_LT(used, 20);
    EXPECT_LE(shrunk.height, 20.5f);
}

TEST_F(WidgetLayout, GridRepositionKeepsChildOrderAndSkipsHiddenChildren) {
    GameObject* gridObject = GameObject::Create("Grid", rootObject);
    auto* grid = gridObject->AddComponent<UIGrid>();
    grid->SetCellSize(100.0f, 50.0f);
    grid->SetMaxPerLine(2);
    std::vector<GameObject*> items;
    for (int i = 0; i < 5; ++i) items.push_back(GameObject::Create("Item" + std::to_string(i), gridObject));
    items[1]->SetActive(false);
    grid->Reposition();
    const Vector3 expected[] = {{0, 0, 0}, {}, {100, 0, 0}, {0, -50, 0}, {100, -50, 0}};
    for (int i : {0, 2, 3, 4}) EXPECT_TRUE(Vector3::Near(items[static_cast<std::size_t>(i)]->transform()->localPosition(), expected[i])) << i;

    // Shown again and asked to reposition: it takes its place in child order at the next layout.
    items[1]->SetActive(true);
    grid->repositionNow = true;
    m_Engine->Frame();
    EXPECT_TRUE(Vector3::Near(items[1]->transform()->localPosition(), {100, 0, 0}));
    EXPECT_TRUE(Vector3::Near(items[4]->transform()->localPosition(), {0, -100, 0}));

    // Vertical arrangement fills columns first.
    grid->SetArrangement(UIGridArrangement::Vertical);
    grid->Reposition();
    EXPECT_TRUE(Vector3::Near(items[1]->transform()->localPosition(), {0, -50, 0}));
    EXPECT_TRUE(Vector3::Near(items[2]->transform()->localPosition(), {100, 0, 0}));
}

TEST_F(WidgetLayout, ScrollViewKeepsContentWithinBounds) {
    GameObject* viewObject = GameObject::Create("Scroll View", rootObject);
    auto* view = viewObject->AddComponent<UIScrollView>();
    view->SetPivot(UIPivot::TopLeft);
    view->SetDimensions(200, 100);
    GameObject* gridObject = GameObject::Create("Grid", viewObject);
    auto* grid = gridObject->AddComponent<UIGrid>();
    grid->SetCellSize(200.0f, 40.0f);
    grid->SetMaxPerLine(1);
    for (int i = 0; i < 5; ++i) {
        auto* w = GameObject::Create("Row", gridObject)->AddComponent<UIWidget>();
        w->SetPivot(UIPivot::TopLeft);
        w->SetDimensions(200, 40);
    }
    grid->Reposition();
    // 200 px of rows in a 100 px view: it scrolls 100 px and no further.
    view->Scroll({0.0f, 30.0f});
    EXPECT_NEAR(gridObject->transform()->localPosition().y, 30.0f, 1e-3f);
    view->Scroll({0.0f, 500.0f});
    EXPECT_NEAR(gridObject->transform()->localPosition().y, 100.0f, 1e-3f);
    view->Scroll({0.0f, -500.0f});
    EXPECT_NEAR(gridObject->transform()->localPosition().y, 0.0f, 1e-3f);
    view->Scroll({50.0f, 0.0f});   // vertical only
    EXPECT_NEAR(gridObject->transform()->localPosition().x, 0.0f, 1e-3f);

    // Rows below the view are clipped away from touches.
    const auto entries = root->CollectWidgets();
    ASSERT_GE(entries.size(), 6u);
    EXPECT_TRUE(entries.back().clip.enabled);
}

}  // namespace
