// The panel base: its background sprite is re-anchored to the panel's parent (at once, or when the
// opening tween finishes) and its widgets are drawn above the background.
#include <gtest/gtest.h>

#include "engine/anim/TweenPosition.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/UITestWorld.h"

using namespace Velmor;
using VelmorTest::UITestWorld;

namespace {

// Template for the Panel_Options prefab, not valid JSON until Panel() has replaced the bare
// markers TWEEN and TWEEN_COMPONENT. The child depths 1, 5 and 2 sit below, level with and below
// the background's 5, so each way of treating a widget's depth shows up in the tests.
const char* const PANEL = R"({"name": "Panel_Options", "components": [
    {"type": "UIBase", "m_Sprite": "", "m_LeftRelative": "Center", "m_LeftPos": -100, "m_RightRelative": "Center",
     "m_RigthPos": 100, "m_BottomRelative": "Bottom", "m_BottomPos": 10, "m_TopRelative": 9, "m_TopPos": -10
     TWEEN},
    {"type": "UISprite", "width": 200, "height": 80, "depth": 5}
    TWEEN_COMPONENT],
  "children": [
    {"name": "Icon", "components": [{"type": "UISprite", "depth": 1}]},
    {"name": "Same", "components": [{"type": "UISprite", "depth": 5}]},
    {"name": "Label", "components": [{"type": "UILabel", "depth": 2}]}]})";

// Turns the template into JSON. The inserted texts bring their own leading commas, so replacing
// both markers with nothing also leaves a well-formed document.
std::string Panel(bool withTween) {
    std::string doc = PANEL;
    // Replaces the first match only. A key that is not in the document makes find return npos, and
    // replace then throws std::out_of_range.
    auto put = [&](const std::string& key, const std::string& text) { doc.replace(doc.find(key), key.size(), text); };
    // TWEEN is also the start of TWEEN_COMPONENT, so the longer key goes first; after that a
    // search for TWEEN can only hit the bare marker.
    put("TWEEN_COMPONENT", withTween ? R"(, {"type": "TweenPosition", "duration": 0.5, "from": [0, -50, 0], "to": [0, 0, 0]})" : "");
    put("TWEEN", withTween ? R"(, "m_twennPos": "")" : "");
    return doc;
}

class UIBaseTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Presentation::RegisterComponents(); }
    // The depth of the widget at a child path; -1 when there is none.
    template <class W>
    static int DepthAt(UIBase* panel, const char* path) {
        // A missing child and a child without a W both end as -1, so a wrong prefab fails the
        // depth comparison instead of dereferencing null. The panel itself must not be null.
        Engine::GameObject* child = panel->gameObject()->Find(path);
        W* widget = child != nullptr ? child->GetComponent<W>() : nullptr;
        return widget != nullptr ? widget->depth() : -1;
    }
    UITestWorld world;
};

TEST_F(UIBaseTest, TheBackgroundIsAnchoredToTheParentAndWidgetsDrawAboveIt) {
    world.source->AddPrefab("UIPrefab/Panel_Options", Panel(false));
    UIBase* panel = world.ui->ShowUI_PanelSetting();
    ASSERT_NE(panel, nullptr);
    world.engine.Frame();  // the panel starts

    Engine::UISprite* background = panel->m_Sprite.Get();
    ASSERT_NE(background, nullptr);
    ASSERT_EQ(background, panel->GetComponent<Engine::UISprite>());
    // The remembered size is the sprite's own width and height from the prefab, 200 by 80.
    EXPECT_EQ(panel->oldwidth, 200);
    EXPECT_EQ(panel->oldHeight, 80);
    EXPECT_EQ(background->anchorTarget(), Engine::UIAnchorTarget::Parent);
    // "Center" becomes relative 0.5 and "Bottom" 0.0, while the Pos numbers arrive as the absolute
    // offsets.
    EXPECT_FLOAT_EQ(background->leftAnchor.relative, 0.5f);
    EXPECT_EQ(background->leftAnchor.absolute, -100);
    EXPECT_FLOAT_EQ(background->rightAnchor.relative, 0.5f);
    EXPECT_FLOAT_EQ(background->bottomAnchor.relative, 0.0f);
    EXPECT_EQ(background->bottomAnchor.absolute, 10);
    // A relative value out of range leaves that anchor point as it was.
    EXPECT_FLOAT_EQ(background->topAnchor.relative, 0.0f);
    // The prefab asks for -10 here, so 0 shows that the offset is dropped together with the
    // relative value 9.
    EXPECT_EQ(background->topAnchor.absolute, 0);

    EXPECT_EQ(background->depth(), 5);
    // The background's depth is added to the widget's: 1 + 5 = 6 here, and 2 + 5 = 7 for the
    // label.
    EXPECT_EQ(DepthAt<Engine::UISprite>(panel, "Icon"), 6);
    EXPECT_EQ(DepthAt<Engine::UISprite>(panel, "Same"), 5);  // same depth as the background: unchanged
    EXPECT_EQ(DepthAt<Engine::UILabel>(panel, "Label"), 7);
}

TEST_F(UIBaseTest, WithAnOpeningTweenTheBackgroundIsAnchoredWhenItFinishes) {
    world.source->AddPrefab("UIPrefab/Panel_Options", Panel(true));
    UIBase* panel = world.ui->ShowUI_PanelSetting();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->m_twennPos);
    world.engine.Frame();
    EXPECT_EQ(panel->m_Sprite->anchorTarget(), Engine::UIAnchorTarget::None);
    // 0.6 is past the tween's duration of 0.5, so its finish has been handled; after the single
    // frame above it was still running.
    world.engine.Advance(0.6);
    EXPECT_EQ(panel->m_Sprite->anchorTarget(), Engine::UIAnchorTarget::Parent);
    EXPECT_EQ(panel->m_Sprite->leftAnchor.absolute, -100);
}

TEST_F(UIBaseTest, APanelWithoutABackgroundStartsQuietly) {
    UIBase* panel = world.ui->ShowUI_PanelStore();
    world.engine.Frame();
    EXPECT_FALSE(panel->m_Sprite);
    EXPECT_EQ(panel->oldwidth, 0);
}

}  // namespace
