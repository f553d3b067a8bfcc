// The common popup, the top bar's balances and level mark, and the main menu's buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <boost/json.hpp>

#include "ScreenTestWorld.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resource/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/time/Loop.h"
#include "rules/Util.h"
#include "ui/UIManager.h"
#include "ui/screens/common/ScreenUtil.h"
#include "ui/screens/menu/Panel_TopbarUI.h"
#include "ui/screens/menu/UIMeshController.h"

using namespace VelmorTest;

// Checks the pure number helpers, so it needs neither a world nor the bundles.
TEST(ScreenNumbers, ThousandsAndCoinLevels) {
    EXPECT_EQ(Velmor::Common::Util::ConvertDollar(0), "0");
    EXPECT_EQ(Velmor::Common::Util::ConvertDollar(999), "999");
    EXPECT_EQ(Velmor::Common::Util::ConvertDollar(1000), "1,000");
    EXPECT_EQ(Velmor::Common::Util::ConvertDollar(-1234567), "-1,234,567");
    // The lowest 64-bit value has no positive counterpart in its own type, so grouping by way of a
    // plain negation would overflow. All 19 digits must still come out.
    EXPECT_EQ(Velmor::Common::Util::ConvertDollar(INT64_MIN), "-9,223,372,036,854,775,808");
    // Unlike ConvertDollar, which writes "0", this one leaves zero blank.
    EXPECT_EQ(Velmor::ScreenUtil::ThousandsOrEmpty(0), "");
    using Velmor::Panel_TopbarUI;
    // The levels start at 1, and a threshold belongs to the level above it: 299,999,999 is still 1
    // and 300,000,000 is 2; 2,999,999,999 is 6 and 3,000,000,000 is 7. The last amount no longer
    // fits a signed 32-bit number.
    EXPECT_EQ(Panel_TopbarUI::getCharacterLavelIdx(0), 1);
    EXPECT_EQ(Panel_TopbarUI::getCharacterLavelIdx(299'999'999), 1);
    EXPECT_EQ(Panel_TopbarUI::getCharacterLavelIdx(300'000'000), 2);
    EXPECT_EQ(Panel_TopbarUI::getCharacterLavelIdx(2'999'999'999), 6);
    EXPECT_EQ(Panel_TopbarUI::getCharacterLavelIdx(3'000'000'000), 7);
}

// Starts each test signed in with the top bar on screen. The language scope is declared before the
// world, so it surrounds the world's whole life.
class MenuScreens : public ::testing::Test {
protected:
    // The assertions are fatal, and a failure here skips the test body, which uses the menu
    // without checking it again.
    void SetUp() override {
        ASSERT_TRUE(world.ready) << "bundles not loaded from " << BuiltBundleFolder();
        world.SignedIn();
        ASSERT_NE(world.Active("Panel_Topbar"), nullptr);
    }
    // The popups' English titles and texts are checked.
    LanguageScope language{"en"};
    ScreenTestWorld world;
};

TEST_F(MenuScreens, CommonPopupButtons) {
    int yes = 0;
    int no = 0;
    auto* ui = Velmor::UIManager::Instance();
    // The first argument chooses between the yes/no pair and the single OK button, and the empty
    // title falls back to "Notifications". The callbacks refer to local counters, so the popup has
    // to be answered before this test returns.
    ui->ShowUI_CommonPopup(std::make_shared<Velmor::UICommonPopupData>(true, "", "Leave?", [&] { ++yes; }, [&] { ++no; }));
    world.engine.Frame();
    EXPECT_EQ(world.LabelText("Panel_CommonPopup/Contents/Title/Label"), "Notifications");
    EXPECT_EQ(world.LabelText("Panel_CommonPopup/Contents/Label"), "Leave?");
    EXPECT_EQ(world.Active("Panel_CommonPopup/Contents/Btn_ok"), nullptr);
    EXPECT_NE(world.Active("Panel_CommonPopup/Contents/Btn_YesNo/Btn_no"), nullptr);
    world.Click("Panel_CommonPopup/Contents/Btn_YesNo/Btn_no");
    // Exactly one callback runs, exactly once, and the popup is gone after the click.
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    EXPECT_FALSE(world.Exists("Panel_CommonPopup"));

    int ok = 0;
    // With false the callback for OK is the last argument; the yes and no callbacks are left null
    // because their buttons are hidden.
    ui->ShowUI_CommonPopup(std::make_shared<Velmor::UICommonPopupData>(false, "Title", "Text", nullptr, nullptr, [&] { ++ok; }));
    world.engine.Frame();
    EXPECT_EQ(world.Active("Panel_CommonPopup/Contents/Btn_YesNo"), nullptr);
    world.Click("Panel_CommonPopup/Contents/Btn_ok");
    EXPECT_EQ(ok, 1);
    EXPECT_FALSE(world.Exists("Panel_CommonPopup"));
}

TEST_F(MenuScreens, APopupOpenedFromAPopupButtonIsShown) {
    auto* ui = Velmor::UIManager::Instance();
    // The OK callback opens the next popup while the first is still being dismissed. Closing the
    // first must not take the second with it, although both live under the same name.
    ui->ShowUI_CommonPopup(std::make_shared<Velmor::UICommonPopupData>(
        false, "First", "one", nullptr, nullptr, [ui] { ui->PopupInfo("two"); }));
    world.engine.Frame();
    world.Click("Panel_CommonPopup/Contents/Btn_ok");
    ASSERT_NE(world.Active("Panel_CommonPopup"), nullptr);
    EXPECT_EQ(world.LabelText("Panel_CommonPopup/Contents/Title/Label"), "Info");
    EXPECT_EQ(world.LabelText("Panel_CommonPopup/Contents/Label"), "two");
}

TEST_F(MenuScreens, TheQuitNoticeWaitsBehindAnOpenPopupAndItsOkQuits) {
    world.Click("Panel_MainUI/Contents/Right/Btn_Ranking");
    ASSERT_EQ(world.LabelText("Panel_CommonPopup/Contents/Title/Label"), "Ranking");
    // Simulates a lost connection while a popup is open. The server object goes within the three
    // frames, but the user's popup keeps its place.
    world.transport.Fail("WebSocket: read failed: Connection reset by peer");
    world.engine.Frames(3);
    EXPECT_EQ(Velmor::Server::Instance(), nullptr);
    EXPECT_EQ(world.LabelText("Panel_CommonPopup/Contents/Title/Label"), "Ranking") << "the open popup is kept";

    world.Click("Panel_CommonPopup/Contents/Btn_ok");
    // Closing the first popup brings up the waiting notice without another frame being run here.
    ASSERT_NE(world.Active("Panel_CommonPopup"), nullptr) << "the quit notice follows";
    EXPECT_EQ(world.LabelText("Panel_CommonPopup/Contents/Title/Label"), "Error");
    // Checked before the click, so that the true below is known to come from the notice's OK and
    // not from the lost connection or an earlier test.
    EXPECT_FALSE(Engine::Loop::IsQuitRequested());
    world.Click("Panel_CommonPopup/Contents/Btn_ok");
    EXPECT_TRUE(Engine::Loop::IsQuitRequested());
}

TEST_F(MenuScreens, ADuplicateLoginIsReadBeforeItQuits) {
    world.Receive(R"({"cmd":"error","result":"-1","reason":"12"})");
    EXPECT_EQ(Velmor::Server::Instance(), nullptr) << "the connection ends at once";
    ASSERT_NE(world.Active("Panel_CommonPopup"), nullptr);
    EXPECT_EQ(world.LabelText("Panel_CommonPopup/Contents/Title/Label"), "Error");
    // Time alone must not end the program: ten frames pass with the notice open and no quit is
    // requested until OK is pressed.
    world.engine.Frames(10);
    EXPECT_FALSE(Engine::Loop::IsQuitRequested());
    world.Click("Panel_CommonPopup/Contents/Btn_ok");
    EXPECT_TRUE(Engine::Loop::IsQuitRequested());
}

TEST_F(MenuScreens, GemGainPlaysTheEffectThenShowsTheBalance) {
    // The account is itself JSON text inside the message, hence the escaped quotes. It raises the
    // gems from 3 to 10 and lowers the coins to 1,000, so one message covers both directions.
    world.Receive(R"({"cmd":"update_account_info","result":"1","user":"{\"id\":\"01234567890\",\"nickname\":\"Mori\",\"gem\":10,\"coin\":1000,\"main_character\":\"c-1\"}"})");
    EXPECT_NE(world.Active("Panel_Topbar/Top/Fx_Gem"), nullptr) << "a rise plays the effect";
    EXPECT_EQ(world.LabelText("Panel_Topbar/Top/Gem/Label"), "3") << "the old balance stays during the effect";
    EXPECT_EQ(world.LabelText("Panel_Topbar/Top/Coin/Label"), "1,000") << "a fall shows at once";
    // Just over a second is enough for the effect to end; only then does the gem label go from 3
    // to 10.
    world.engine.Advance(1.05);
    EXPECT_EQ(world.Active("Panel_Topbar/Top/Fx_Gem"), nullptr);
    EXPECT_EQ(world.LabelText("Panel_Topbar/Top/Gem/Label"), "10");
}

TEST_F(MenuScreens, InformationButtonsOpenPopups) {
    struct Case {
        const char* button;
        const char* title;
    };
    const Case cases[] = {{"Panel_MainUI/Contents/Right/Btn_Ranking", "Ranking"},
                          {"Panel_MainUI/Contents/Right/Btn_Mission", "Mission"},
                          {"Panel_MainUI/Contents/Right/ChatFrame/Btn", "Chat"},
                          {"Panel_Topbar/Top/Btn_Message", "MailBox"}};
    // Each popup is closed before the next button is pressed, because one left open could be
    // mistaken for the next one's. The button's path is printed on failure to tell the cases
    // apart.
    for (const Case& c : cases) {
        world.Click(c.button);
        ASSERT_NE(world.Active("Panel_CommonPopup"), nullptr) << c.button;
        EXPECT_EQ(world.LabelText("Panel_CommonPopup/Contents/Title/Label"), c.title);
        world.Click("Panel_CommonPopup/Contents/Btn_ok");
    }
}

namespace {

// The menu's model stage ("UIMesh") exactly as the built main scene has it.
Engine::GameObject* MakeModelStage() {
    // Opened as binary, since a bundle is not text. A missing file gives no bytes and no stage,
    // which the caller's assertion on the returned pointer then reports.
    std::ifstream in(BuiltBundleFolder() / "Android" / "mainscene", std::ios::binary);
    Engine::AssetBundle::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto bundle = Engine::AssetBundle::FromBytes(std::move(bytes), "mainscene");
    const auto text = bundle ? bundle->LoadText("assets/scenes/Main.scene") : std::nullopt;
    if (!text) return nullptr;
    const boost::json::value scene = boost::json::parse(*text);
    // Only the scene's top-level children are searched. The match is written back to text because
    // the prefab parser takes text, and it goes through the same instantiation as any prefab.
    for (const auto& child : scene.at("children").as_array())
        if (child.at("name").as_string() == "UIMesh")
            if (auto prefab = Engine::Prefab::Parse(boost::json::serialize(child), "UIMesh")) return prefab->Instantiate();
    return nullptr;
}

// The turn about the vertical axis in degrees, relative to the parent, so a turn of the stage
// itself would not show up in it.
float Yaw(const Engine::GameObject* model) { return model->transform()->localEulerAngles().y; }

}  // namespace

TEST_F(MenuScreens, TheMenuModelIsKeptForItsCharacterAndTurnsOnlyWhenDraggedOnIt) {
    Engine::GameObject* stage = MakeModelStage();
    ASSERT_NE(stage, nullptr);
    auto* mesh = stage->GetComponent<Velmor::UIMeshController>();
    ASSERT_NE(mesh, nullptr);
    world.engine.Frame();
    // The camera, the background and the model are switched on separately; the camera is also
    // needed further down to find the model on screen.
    mesh->SetUIMeshCamera_State(true);
    mesh->SetBG_State(true);
    mesh->SetMainChar_State(true);
    mesh->Set_MainChar("Tiki001");
    Engine::GameObject* model = mesh->MainChar();
    ASSERT_NE(model, nullptr) << "the character's lobby model";
    // Asking for the same character again must return the same object. The child count also shows
    // that no second model was left standing beside it.
    mesh->Set_MainChar("Tiki001");
    EXPECT_EQ(mesh->MainChar(), model) << "the character shown already is not built again";
    EXPECT_EQ(stage->Find("MainCharPos")->childObjects().size(), 1u);

    // One frame follows each of press, move and release, so that the engine sees them as separate
    // steps of a drag. Only x changes, and a negative dx drags to the left.
    const auto drag = [&](Engine::Vector2 from, float dx) {
        Engine::Input::InjectPress(from);
        world.engine.Frame();
        Engine::Input::InjectMove({from.x + dx, from.y});
        world.engine.Frame();
        Engine::Input::InjectRelease({from.x + dx, from.y});
        world.engine.Frame();
    };
    // Away from the model nothing turns.
    drag({4.0f, 4.0f}, -30.0f);
    EXPECT_NEAR(Yaw(model), 0.0f, 0.01f);
    // On the model, 30 pixels to the left turn it by 30 degrees.
    const Engine::Vector3 onModel = mesh->m_camera->WorldToScreenPoint(
        stage->Find("MainCharPos")->transform()->position() + Engine::Vector3{0.0f, 0.9f, 0.0f});
    drag({onModel.x, onModel.y}, -30.0f);
    // The sign is reversed and the scale is one degree a pixel: a drag of -30 takes the yaw from 0
    // to 30. The earlier drag in the corner must have added nothing.
    EXPECT_NEAR(Yaw(model), 30.0f, 0.01f);

    // Another character replaces the model.
    mesh->Set_MainChar("Nina001");
    // Gives the old model's removal a frame to finish before the children are counted.
    world.engine.Frame();
    EXPECT_NE(mesh->MainChar(), nullptr);
    // The old pointer is only compared here; its object may be gone, so it must not be used any
    // more.
    EXPECT_NE(mesh->MainChar(), model);
    EXPECT_EQ(stage->Find("MainCharPos")->childObjects().size(), 1u);
}
