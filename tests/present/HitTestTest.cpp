// Touches: the topmost widget with a collider takes a touch (clicks, presses, drags); a touch
// beside the UI reaches the board's colliders through the board camera.
#include <gtest/gtest.h>

#include "DemoScene.h"
#include "PresentFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Physics.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"

using namespace Engine;

namespace {

class HitTest : public PresentFixture {
protected:
    void SetUp() override {
        PresentFixture::SetUp();
        DemoScene::RegisterAtlas();
        demo = DemoScene::Build();
        m_Engine->Frame();
    }
    Vector2 ButtonScreen() const { return demo.root->UIToScreen(demo.button->transform()->position()); }
    DemoScene::Demo demo;
};

TEST_F(HitTest, TouchOnTheButtonBelongsToTheUiAndClicksOnce) {
    int clicks = 0;
    std::string argument;
    demo.button->onClick.Add([&] { ++clicks; });
    demo.button->onClick.Add([&](const std::string& a) { argument = a; }, "Btn_Start");
    const Vector2 at = ButtonScreen();
    EXPECT_NEAR(at.x, 640.0f, 0.5f);
    EXPECT_NEAR(at.y, 360.0f + 280.0f, 0.5f);
    EXPECT_TRUE(UIRoot::IsPointerOverUI(at));
    EXPECT_EQ(demo.root->Raycast(at), demo.button->gameObject());
    Tap(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(argument, "Btn_Start");
    m_Engine->Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, TouchBesideTheButtonReachesTheBoard) {
    // The centre of the screen shows the board's middle tile, with no widget over it.
    const Vector2 at{640.0f, 360.0f};
    EXPECT_FALSE(UIRoot::IsPointerOverUI(at));
    Camera* board = Camera::main();
    ASSERT_EQ(board, demo.camera);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(board->ScreenPointToRay(at), hit, Physics::INFINITE, LayerMask::Bit(LayerMask::TILES)));
    EXPECT_EQ(hit.gameObject(), demo.tiles[demo.tiles.size() / 2]);
    // The label is no touch target: a touch on it goes through as well.
    const Vector2 onLabel = demo.root->UIToScreen(demo.title->transform()->position());
    EXPECT_FALSE(UIRoot::IsPointerOverUI(onLabel));
}

TEST_F(HitTest, TopmostWidgetWinsByPanelThenDepth) {
    GameObject* rootObject = demo.root->gameObject();
    auto makeBlocker = [&](const char* name, GameObject* parent, int depth, float z) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform()->SetLocalPosition({0.0f, -280.0f, z});
        auto* w = o->AddComponent<UISprite>();
        w->SetDimensions(300, 100);
        w->SetDepth(depth);
        w->SetCollider(true);
        return o;
    };
    const Vector2 at = ButtonScreen();
    GameObject* low = makeBlocker("Low", demo.button->gameObject()->parent(), 1, 0.0f);
    EXPECT_EQ(demo.root->Raycast(at), demo.button->gameObject());   // depth 10 over depth 1
    GameObject* high = makeBlocker("High", demo.button->gameObject()->parent(), 50, 0.0f);
    EXPECT_EQ(demo.root->Raycast(at), high);
    // A panel at z = -1000 (the common popup) is in front of everything at z = 0, whatever the depth.
    GameObject* popup = GameObject::Create("Panel_CommonPopup", rootObject);
    popup->transform()->SetLocalPosition({0.0f, 0.0f, -1000.0f});
    GameObject* cover = makeBlocker("Cover", popup, 0, 0.0f);
    EXPECT_EQ(demo.root->Raycast(at), cover);
    // Hidden objects take no touches.
    popup->SetActive(false);
    high->SetActive(false);
    EXPECT_EQ(demo.root->Raycast(at), demo.button->gameObject());
    (void)low;
}

TEST_F(HitTest, DisabledButtonsAndDragsDoNotClick) {
    int clicks = 0;
    int presses = 0;
    int releases = 0;
    demo.button->onClick.Add([&] { ++clicks; });
    demo.button->onPress.Add([&] { ++presses; });
    demo.button->onRelease.Add([&] { ++releases; });
    const Vector2 at = ButtonScreen();

    // Held: pressed look while down, press and release events around it.
    UISprite* sprite = demo.button->GetComponent<UISprite>();
    ASSERT_NE(sprite, nullptr);
    const Color normal = sprite->color();
    Input::InjectPress(at);
    m_Engine->Frame();
    EXPECT_TRUE(demo.button->isPressed());
    EXPECT_NE(sprite->color(), normal);
    Input::InjectRelease(at);
    m_Engine->Frame();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sprite->color(), normal);

    // A press that drags away and comes back is a drag, not a click.
    Input::InjectPress(at);
    m_Engine->Frame();
    Input::InjectMove({at.x + 60.0f, at.y});
    m_Engine->Frame();
    Input::InjectRelease(at);
    m_Engine->Frame();
    EXPECT_EQ(clicks, 1);

    // Released somewhere else: no click either.
    Input::InjectPress(at);
    m_Engine->Frame();
    Input::InjectRelease({5.0f, 5.0f});
    m_Engine->Frame();
    EXPECT_EQ(clicks, 1);

    demo.button->SetIsEnabled(false);
    EXPECT_FALSE(UIRoot::IsPointerOverUI(at));
    Tap(at);
    EXPECT_EQ(clicks, 1);
    demo.button->SetIsEnabled(true);
    Tap(at);
    EXPECT_EQ(clicks, 2);
}

TEST_F(HitTest, DragsOnAButtonInsideAScrollViewScrollIt) {
    GameObject* viewObject = GameObject::Create("Scroll View", demo.root->gameObject());
    auto* view = viewObject->AddComponent<UIScrollView>();
    view->SetDimensions(300, 100);
    GameObject* content = GameObject::Create("Grid", viewObject);
    GameObject* item = GameObject::Create("Item", content);
    auto* itemSprite = item->AddComponent<UISprite>();
    itemSprite->SetDimensions(300, 300);
    itemSprite->SetDepth(20);
    item->AddComponent<UIButton>();
    view->ResetPosition();
    m_Engine->Frame();
    const float startY = content->transform()->localPosition().y;
    const Vector2 at{640.0f, 360.0f};
    ASSERT_EQ(demo.root->Raycast(at), item);
    Input::InjectPress(at);
    m_Engine->Frame();
    Input::InjectMove({at.x, at.y - 50.0f});   // finger up the screen: content moves up
    m_Engine->Frame();
    Input::InjectRelease({at.x, at.y - 50.0f});
    m_Engine->Frame();
    EXPECT_NEAR(content->transform()->localPosition().y, startY + 50.0f, 1e-3f);
    // Outside the view's clip the item takes no touch, though its rectangle reaches there.
    EXPECT_NE(demo.root->Raycast({640.0f, 360.0f + 120.0f}), item);
}

TEST_F(HitTest, TreeDumpNamesWidgetsAndWhereToTouchThem) {
    const std::string dump = demo.root->DumpTree();
    EXPECT_NE(dump.find("UI Root\n"), std::string::npos);
    EXPECT_NE(dump.find("    Btn_Start [sprite depth=10 size=260x80 at=640,640 sprite=button touch]"), std::string::npos) << dump;
    EXPECT_NE(dump.find("text=\"안녕하세요 Velmor\""), std::string::npos);
}

TEST_F(HitTest, EventTriggerHearsPressAndRelease) {
    UIEventTrigger* trigger = UIEventTrigger::Get(demo.button->gameObject());
    EXPECT_EQ(UIEventTrigger::Get(demo.button->gameObject()), trigger);
    std::vector<std::string> heard;
    trigger->onPress.Add([&] { heard.push_back("press"); });
    trigger->onRelease.Add([&] { heard.push_back("release"); });
    Tap(ButtonScreen());
    EXPECT_EQ(heard, (std::vector<std::string>{"press", "release"}));
    EXPECT_EQ(UIRoot::selectedObject(), demo.button->gameObject());
}

}  // namespace
