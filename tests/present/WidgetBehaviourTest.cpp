// Toggles and groups, progress bars, text inputs, tweens, and widgets through prefab documents.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "PresentFixture.h"
#include "engine/log/Log.h"
#include "engine/anim/TweenPosition.h"
#include "engine/resource/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"

using namespace Engine;

namespace {

// The component T of the object at a path (a missing one fails the test).
template <typename T>
T& Need(GameObject* from, const char* path) {
    // A null start, a wrong path and an object without the component all fall through to the one
    // check below.
    GameObject* o = from != nullptr ? from->Find(path) : nullptr;
    T* c = o != nullptr ? o->GetComponent<T>() : nullptr;
    // It throws because gtest's ASSERT macros need a function returning void, and this one must
    // hand back a reference. The test framework reports the exception as a failure of the running
    // test.
    if (c == nullptr) throw std::runtime_error(std::string("missing component at ") + path);
    return *c;
}

// Gives each test a fresh "UI Root" object with a UIRoot on it. Tests hang their widgets below it
// and use it to turn UI positions into the screen points they tap.
class WidgetBehaviour : public PresentFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, so its set-up is done before the root object is created.
        PresentFixture::SetUp();
        rootObject = GameObject::Create("UI Root");
        root = rootObject->AddComponent<UIRoot>();
    }
    GameObject* rootObject = nullptr;
    UIRoot* root = nullptr;
};

TEST_F(WidgetBehaviour, ToggleGroupKeepsOneOn) {
    GameObject* group = GameObject::Create("Player", rootObject);
    std::vector<UIToggle*> toggles;
    for (int i = 1; i <= 4; ++i) {
        GameObject* o = GameObject::Create(std::to_string(i), group);
        // The centres land at x = -180, -60, 60 and 180. At 100 px wide that leaves 20 px gaps, so
        // a tap on one centre cannot hit its neighbour.
        o->transform()->SetLocalPosition({static_cast<float>(i * 120 - 300), 0.0f, 0.0f});
        o->AddComponent<UISprite>()->SetDimensions(100, 100);
        GameObject::Create("Checkmark", o);
        auto* t = o->AddComponent<UIToggle>();
        t->SetGroup(7);
        toggles.push_back(t);
    }
    int changes = 0;
    // Only the third toggle is watched, so changes elsewhere in the group are not counted.
    toggles[2]->onChange.Add([&] { ++changes; });
    EXPECT_EQ(UIToggle::GetActiveToggle(7), nullptr);
    auto checkmark = [&](int i) {
        GameObject* mark = toggles[static_cast<std::size_t>(i)]->gameObject()->Find("Checkmark");
        return mark != nullptr && mark->activeSelf();
    };
    // The mark was created active and nobody has clicked yet, so the toggle itself must have
    // hidden it to match its off state.
    EXPECT_FALSE(checkmark(0));

    // Clicking the third (by a real touch) turns it on; the second then takes over.
    Tap(root->UIToScreen(toggles[2]->transform()->position()));
    EXPECT_TRUE(toggles[2]->value());
    EXPECT_TRUE(checkmark(2));
    EXPECT_EQ(UIToggle::GetActiveToggle(7), toggles[2]);
    // Calls the click handler directly, so from here on the group rule is tested without the touch
    // path.
    toggles[1]->OnUIClick();
    EXPECT_EQ(UIToggle::GetActiveToggle(7), toggles[1]);
    EXPECT_FALSE(toggles[2]->value());
    EXPECT_FALSE(checkmark(2));
    // One change from the tap that turned it on, one from the second toggle pushing it off: being
    // switched off by the group notifies as well.
    EXPECT_EQ(changes, 2);
    // Clicking the member that is on leaves it on, unless the group may be empty.
    toggles[1]->OnUIClick();
    EXPECT_TRUE(toggles[1]->value());
    // The option is set on the member that gets clicked; its next click may then leave the group
    // with nothing on.
    toggles[1]->SetOptionCanBeNone(true);
    toggles[1]->OnUIClick();
    EXPECT_EQ(UIToggle::GetActiveToggle(7), nullptr);
    // A hidden member is not part of the group; a toggle outside any group just flips.
    toggles[3]->Set(true);
    // The fourth is on when it is hidden, so the null result below comes from its being inactive
    // and not from its value.
    toggles[3]->gameObject()->SetActive(false);
    EXPECT_EQ(UIToggle::GetActiveToggle(7), nullptr);
    // Group 0 means no group. Two clicks go off, on, off; under the rule of group 7 the second
    // click would have left it on.
    toggles[0]->SetGroup(0);
    toggles[0]->OnUIClick();
    toggles[0]->OnUIClick();
    EXPECT_FALSE(toggles[0]->value());
}

TEST_F(WidgetBehaviour, DropDownWritesTheChoiceIntoItsLabel) {
    GameObject* drop = GameObject::Create("dropdown_buyin", rootObject);
    drop->transform()->SetLocalPosition({0.0f, 100.0f, 0.0f});
    drop->AddComponent<UISprite>()->SetDimensions(200, 40);
    auto* label = GameObject::Create("Label", drop)->AddComponent<UILabel>();
    auto* popup = drop->AddComponent<UIPopupList>();
    popup->items = {"$100,000", "$500,000"};
    // Set before the listener is added, so the count further down holds just the choice made by
    // touch.
    popup->SetValue("$100,000");
    EXPECT_EQ(label->text(), "$100,000");
    int changes = 0;
    popup->onChange.Add([&] { ++changes; });

    Vector2 at;
    ASSERT_TRUE(UIRoot::ScreenCenter(drop, at));
    Tap(at);
    ASSERT_TRUE(popup->isOpen());
    Vector2 second;
    ASSERT_TRUE(UIRoot::ScreenCenter(popup->List()->Find("Item1"), second));
    // Screen y grows downwards. The box is 40 px high, so its lower edge is 20 px below its centre
    // and the second item lies well clear of it.
    EXPECT_GT(second.y, at.y + 40.0f);   // below the drop-down
    Tap(second);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(popup->value(), "$500,000");
    EXPECT_EQ(label->text(), "$500,000");
    EXPECT_EQ(changes, 1);
    // The popup reports closed at once, but its list object is looked for only after a frame has
    // passed.
    m_Engine->Frame();
    EXPECT_EQ(rootObject->Find("DropDown List"), nullptr);

    // Open again and touch elsewhere: it closes, the value stays.
    Tap(at);
    ASSERT_TRUE(popup->isOpen());
    // The top left corner of the screen, far from both the drop-down in the middle and its list.
    Tap({5.0f, 5.0f});
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(popup->value(), "$500,000");
}

TEST_F(WidgetBehaviour, ProgressBarFillsItsForeground) {
    GameObject* barObject = GameObject::Create("Bar", rootObject);
    auto* bar = barObject->AddComponent<UIProgressBar>();
    GameObject* fg = GameObject::Create("Foreground", barObject);
    auto* sprite = fg->AddComponent<UISprite>();
    sprite->SetDimensions(400, 20);
    // The foreground is given by the name of a child, which already exists here with its full
    // width of 400.
    bar->SetForeground("Foreground");
    bar->SetValue(0.25f);
    // A quarter of the full width: 0.25 * 400 = 100.
    EXPECT_EQ(sprite->width(), 100);
    Vector3 c[4];
    sprite->WorldCorners(c);
    // Full width, the sprite spans -200 to 200. Shrinking about its centre would have put this
    // corner at -50.
    EXPECT_NEAR(c[0].x, -200.0f, 1e-3f);   // the left edge stays put
    // Out of range values are clamped, here 7 to 1. The width returns to 400, so the bar works
    // from the full width and not from the current 100.
    bar->SetValue(7.0f);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    EXPECT_EQ(sprite->width(), 400);
    // A filled sprite shows the share instead of shrinking.
    sprite->SetType(UISpriteType::Filled);
    bar->SetValue(0.5f);
    EXPECT_FLOAT_EQ(sprite->fillAmount(), 0.5f);
    EXPECT_EQ(sprite->width(), 400);
    // NaN compares false with everything and can slip through a plain clamp; the bar must turn it
    // into 0.
    bar->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
}

TEST_F(WidgetBehaviour, InputTakesTypedTextWhileSelected) {
    GameObject* field = GameObject::Create("Field", rootObject);
    field->AddComponent<UISprite>()->SetDimensions(300, 60);
    auto* label = GameObject::Create("Label", field)->AddComponent<UILabel>();
    auto* input = field->AddComponent<UIInput>();
    input->SetDefaultText("제목");
    // The limit counts characters, not bytes: a Hangul syllable takes three bytes in UTF-8 but
    // uses up one of the five.
    input->SetCharacterLimit(5);
    std::vector<std::string> submitted;
    input->onSubmit.Add([&] { submitted.push_back(input->value()); });
    m_Engine->Frame();
    EXPECT_EQ(label->text(), "제목");

    Input::InjectText("ignored");   // not selected yet
    // The frame consumes the injected text while nothing is selected, so it is dropped and does
    // not turn up after the tap.
    m_Engine->Frame();
    EXPECT_EQ(input->value(), "");
    Tap(root->UIToScreen(field->transform()->position()));
    ASSERT_TRUE(input->isSelected());
    Input::InjectText("방 12345");
    m_Engine->Frame();
    EXPECT_EQ(input->value(), "방 123");   // five characters
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that tolerates a caret after the text.
    EXPECT_EQ(label->text().rfind("방 123", 0), 0u);   // shown, with the caret while it blinks
    Input::InjectKey(KeyCode::Backspace);
    m_Engine->Frame();
    EXPECT_EQ(input->value(), "방 12");
    // Three presses queued within one frame must all count: they remove the 2, the 1 and the
    // space.
    Input::InjectKey(KeyCode::Backspace);
    Input::InjectKey(KeyCode::Backspace);
    Input::InjectKey(KeyCode::Backspace);
    m_Engine->Frame();
    EXPECT_EQ(input->value(), "방");   // a whole Hangul syllable is one character
    Input::InjectKey(KeyCode::Return);
    m_Engine->Frame();
    // Exactly one submission, holding the value at the moment Return was handled.
    EXPECT_EQ(submitted, std::vector<std::string>{"방"});

    // Touching elsewhere deselects; the label shows the value without a caret.
    Tap({5.0f, 5.0f});
    EXPECT_FALSE(input->isSelected());
    EXPECT_EQ(label->text(), "방");

    input->SetNumericOnly(true);
    // 0 lifts the limit. The six digits expected below would not fit into the earlier five.
    input->SetCharacterLimit(0);
    // A value set from code passes the numeric filter too: the comma, the currency sign and the
    // space go, the digits stay in order.
    input->SetValue("1,000원 50");
    EXPECT_EQ(input->value(), "100050");
}

TEST_F(WidgetBehaviour, TweensFinishOnTimeAndCallBack) {
    GameObject* panel = GameObject::Create("Panel", rootObject);
    auto* sprite = panel->AddComponent<UISprite>();
    // Starts from the current position, y = 0. The callback is attached before any frame runs, so
    // it cannot be missed.
    auto* move = TweenPosition::Begin(panel, 0.3f, {0.0f, 100.0f, 0.0f});
    int finished = 0;
    move->onFinished = [&] { ++finished; };
    // 15 frames of 10 ms are 0.15 s, half of the duration, so y is about 50.
    m_Engine->Frames(15);
    EXPECT_NEAR(panel->transform()->localPosition().y, 50.0f, 1.0f);
    m_Engine->Frames(14);
    EXPECT_EQ(finished, 0);
    m_Engine->Frame();   // the 30th frame of 10 ms ends 0.3 s
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(panel->transform()->localPosition().y, 100.0f);
    // Further frames must not call back again.
    m_Engine->Frames(10);
    EXPECT_EQ(finished, 1);

    // The alpha tween fades the widget (and so everything under it).
    GameObject* child = GameObject::Create("Label", panel);
    auto* label = child->AddComponent<UILabel>();
    int faded = 0;
    auto* fade = TweenAlpha::Begin(panel, 0.2f, 0.0f);
    fade->onFinished = [&] { ++faded; };
    m_Engine->Frames(10);
    EXPECT_NEAR(sprite->alpha(), 0.5f, 1e-3f);
    // The label's own alpha is untouched; its final alpha is the panel's 0.5 handed down.
    EXPECT_NEAR(label->finalAlpha(), 0.5f, 1e-3f);
    m_Engine->Frames(10);
    EXPECT_EQ(faded, 1);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.0f);
    // Faded out, the panel draws nothing.
    const auto entries = root->CollectWidgets();
    for (const auto& e : entries) EXPECT_FLOAT_EQ(e.alpha, 0.0f);

    // From a prefab document, with the engine's shared tween fields.
    auto prefab = Prefab::Parse(R"({"name": "Fade", "components": [{"type": "UIWidget"},
        {"type": "TweenAlpha", "from": 1, "to": 0.25, "duration": 0.1, "delay": 0.05}]})", "Fade");
    ASSERT_NE(prefab, nullptr);
    GameObject* fadeObject = prefab->Instantiate(rootObject->transform());
    // 20 frames are 0.2 s, more than the 0.05 s delay and the 0.1 s duration together, so the
    // tween has reached its end value.
    m_Engine->Frames(20);
    const UIWidget* faded2 = fadeObject->GetComponent<UIWidget>();
    ASSERT_NE(faded2, nullptr);
    EXPECT_FLOAT_EQ(faded2->alpha(), 0.25f);
}

TEST_F(WidgetBehaviour, WidgetsComeBackFromPrefabDocuments) {
    const char* document = R"({
      "name": "Panel_Test", "position": [0, 0, -1000],
      "components": [{"type": "UISprite", "width": 500, "height": 300, "depth": 4, "spriteName": "",
                      "color": "#336699", "alpha": 0.5, "collider": true}],
      "children": [
        {"name": "Contents", "children": [
          {"name": "Btn_Exit", "position": [200, 120, 0],
           "components": [{"type": "UISprite", "width": 60, "height": 60, "depth": 6, "spriteType": "Sliced"},
                          {"type": "UIButton", "isEnabled": false}]},
          {"name": "Title", "children": [
            {"name": "Label", "components": [{"type": "UILabel", "text": "안내", "fontSize": 30,
                                              "bold": true, "overflow": "ResizeFreely", "pivot": "Left"}]}]},
          {"name": "Grid", "components": [{"type": "UIGrid", "cellWidth": 80, "cellHeight": 40, "maxPerLine": 3}]},
          {"name": "Bar", "components": [{"type": "UIProgressBar", "value": 0.5, "foreground": "Fg"}],
           "children": [{"name": "Fg", "components": [{"type": "UISprite", "width": 100, "height": 10}]}]},
          {"name": "Anchored", "components": [{"type": "UIWidget", "anchorTarget": "Parent",
              "leftAnchor": [0, 10], "rightAnchor": [1, -10], "bottomAnchor": [0, 10], "topAnchor": [1, -10]}]}
        ]}
      ]})";
    auto prefab = Prefab::Parse(document, "Panel_Test");
    ASSERT_NE(prefab, nullptr);
    GameObject* panel = prefab->Instantiate(rootObject->transform());
    ASSERT_NE(panel, nullptr);
    // One frame lets the layout run before sizes are read.
    m_Engine->Frame();

    EXPECT_FALSE(Need<UIButton>(panel, "Contents/Btn_Exit").isEnabled());
    const UILabel& label = Need<UILabel>(panel, "Contents/Title/Label");
    EXPECT_EQ(label.text(), "안내");
    EXPECT_TRUE(label.bold());
    // The document gives no alignment, only the pivot "Left"; the alignment follows from it.
    EXPECT_EQ(label.alignment(), TextAlignment::Left);
    EXPECT_GT(label.width(), 20);
    auto* bg = panel->GetComponent<UISprite>();
    ASSERT_NE(bg, nullptr);
    EXPECT_FLOAT_EQ(bg->alpha(), 0.5f);
    EXPECT_EQ(bg->depth(), 4);
    // Half of the authored 100. The bar names its foreground in a document where that child comes
    // after it, so the order must not matter.
    EXPECT_EQ(Need<UISprite>(panel, "Contents/Bar/Fg").width(), 50);
    // "Contents" has no widget: the anchor takes the panel's rectangle.
    EXPECT_EQ(Need<UIWidget>(panel, "Contents/Anchored").width(), 480);
    EXPECT_EQ(Need<UIWidget>(panel, "Contents/Anchored").height(), 280);

    // A clone keeps the authored fields.
    GameObject* copy = Instantiate(panel, rootObject->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Need<UILabel>(copy, "Contents/Title/Label").text(), "안내");
    EXPECT_EQ(Need<UIGrid>(copy, "Contents/Grid").maxPerLine(), 3);
    EXPECT_FALSE(Need<UIButton>(copy, "Contents/Btn_Exit").isEnabled());

    // A scroll view authored without a size clips to the default box: worth a warning.
    LogCapture log;
    auto list = Prefab::Parse(R"({"name": "List", "components": [{"type": "UIScrollView"}]})", "List");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->Instantiate(rootObject->transform()), nullptr);
    // The warning names the object and the size used instead, so the author of a document can find
    // the entry.
    EXPECT_TRUE(log.Contains("UIScrollView on \"List\" has no width or height: it clips to 100 x 100"));
}

}  // namespace
