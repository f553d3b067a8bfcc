// Every screen and popup outside the game, walked in Korean and in English: sign-in, the guest-code
// box, sign-up, the menu and top bar with their popups, settings, the store's three tabs, the
// characters, the friends, the lobby, a new room, the ready room, the loading panel and the common
// popup's kinds. At each step every shown caption must pass CaptionCheck (a text of that language's
// string table, one of its formats, an amount in that language's form, or the test's own data).
// The in-game panels get the same check in PanelScreenshotTest.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

#include "CaptionCheck.h"
#include "ScreenTestWorld.h"
#include "SoftwareScreen.h"
#include "engine/log/Log.h"
#include "ui/UIData.h"

using namespace VelmorTest;

namespace {

// The same eleven digits are typed as the guest code and come back as the player's id in the login
// and room answers, so the client recognises itself as the owner of the room.
const char* const ME = "01234567890";

// One stop of the walk. The name goes into the failure trace and the caption table; the function
// leads from the previous step's screen to this one.
struct Step {
    const char* screen;
    std::function<void(ScreenTestWorld&)> go;
};

// The language is chosen before the world is built and is released after it, because members are
// destroyed in reverse order. The parameter is the language code, "ko" or "en".
class LanguageWalk : public ::testing::TestWithParam<const char*> {
protected:
    SoftwareScreen screen;
    LanguageScope language{GetParam()};
    ScreenTestWorld world;
};

void Popup(ScreenTestWorld& w, std::shared_ptr<Velmor::UICommonPopupData> data) {
    Velmor::UIManager::Instance()->ShowUI_CommonPopup(std::move(data), Velmor::UILocation::Center);
    w.engine.Frames(2);
}
// A popup stays open while its captions are checked, so the step after it begins by closing it.
void ClosePopup(ScreenTestWorld& w) { w.Click("Panel_CommonPopup/Contents/Btn_ok"); }

// The steps form one continuous session: each starts from the screen the one before it left open.
// Moving, removing or adding a step means adjusting what its neighbour closes first.
TEST_P(LanguageWalk, EveryCaptionOutsideTheGameIsInTheChosenLanguage) {
    ASSERT_TRUE(world.ready) << "bundles not loaded from " << BuiltBundleFolder();
    const std::string menu = "Panel_MainUI/Contents/";
    const Step steps[] = {
        {"sign-in", [](ScreenTestWorld& w) { w.Receive(R"({"cmd":"connected","result":1})"); }},
        {"guest code box", [](ScreenTestWorld& w) { w.Click("LoginBTN/Btn_Guest"); }},
        {"guest code error", [](ScreenTestWorld& w) {
             // Three digits are refused as a code and bring up the error popup, which the sign-up
             // step closes before it types the full code.
             w.Type("LoginBTN/Input_Code/Contents/InputLabel", "123");
             w.Click("LoginBTN/Input_Code/Contents/Btn_OK");
         }},
        {"sign-up", [](ScreenTestWorld& w) {
             ClosePopup(w);
             w.Type("LoginBTN/Input_Code/Contents/InputLabel", ME);
             w.Click("LoginBTN/Input_Code/Contents/Btn_OK");
             w.Receive(R"({"cmd":"loginblocked","result":"-1","reason":"1"})");
         }},
        {"main menu", [](ScreenTestWorld& w) {
             // Sign-up is not filled in. Its panel is hidden directly, and the login answer then
             // brings up the menu.
             Velmor::UIManager::Instance()->HideUI_NickName(true);
             w.Receive(ScreenTestWorld::LoginAnswer(ME, "Mori", 1234567, 3));
         }},
        {"ranking popup", [&](ScreenTestWorld& w) { w.Click(menu + "Right/Btn_Ranking"); }},
        {"mission popup", [&](ScreenTestWorld& w) { ClosePopup(w); w.Click(menu + "Right/Btn_Mission"); }},
        {"chat popup", [&](ScreenTestWorld& w) { ClosePopup(w); w.Click(menu + "Right/ChatFrame/Btn"); }},
        {"character information popup", [&](ScreenTestWorld& w) { ClosePopup(w); w.Click(menu + "Center/CharInfo"); }},
        {"mailbox popup", [](ScreenTestWorld& w) { ClosePopup(w); w.Click("Panel_Topbar/Top/Btn_Message"); }},
        {"settings", [](ScreenTestWorld& w) { ClosePopup(w); w.Click("Panel_Topbar/Top/Btn_Settings"); }},
        {"store, coins", [&](ScreenTestWorld& w) {
             w.Click("Panel_Options/Contents/Btn_exit");
             w.Click(menu + "Bottom/Btns/Btn_Shop");
             // The coin tab is pressed explicitly, so the step does not depend on the tab the
             // store opens with.
             w.Click("Panel_store/Tab/Coin/Off");
         }},
        {"store, gems", [](ScreenTestWorld& w) { w.Click("Panel_store/Tab/Gem/Off"); }},
        {"store, characters", [](ScreenTestWorld& w) { w.Click("Panel_store/Tab/Character/Off"); }},
        {"refused purchase", [](ScreenTestWorld& w) {
             // The step before left the store on the characters, so the gem tab has to be chosen
             // again before its first slot can be bought.
             w.Click("Panel_store/Tab/Gem/Off");
             w.Click("Panel_store/Gem/Scroll View/Grid/Slot1/Btn_buy");
             w.Receive(R"({"cmd":"error","result":"-1","reason":"8"})");
         }},
        {"my characters", [&](ScreenTestWorld& w) {
             ClosePopup(w);
             w.Click("Panel_store/Btn_Exit");
             w.Click(menu + "Bottom/Btns/Btn_Character");
         }},
        {"friends", [&](ScreenTestWorld& w) {
             w.Click("Panel_Character/Contents/Common/Btn_Exit");
             w.Click(menu + "Bottom/Btns/Btn_Friend");
             w.engine.Frames(10);
         }},
        {"lobby", [&](ScreenTestWorld& w) {
             w.Click("Panel_friend/Contents/Btn_exit");
             w.Click(menu + "Bottom/Btn_Start");
             w.Receive(R"({"cmd":"enterlobby","result":"1","rooms":[{"roomState":"0","id":"r1","title":"Sunny","buyin":"500000","maximum":4,"current":1}]})", 6);
         }},
        {"new room", [](ScreenTestWorld& w) { w.Click("Panel_RoomLists/Contents/Btn_CreateRoom"); }},
        {"ready room", [](ScreenTestWorld& w) {
             // Two players are chosen here to agree with the maximum of 2 in the server's answer
             // below.
             w.Must<Engine::UIToggle>("Panel_CreateRoom/Contents/Player/2").Set(true);
             w.Click("Panel_CreateRoom/Contents/Btn_create");
             w.Receive(std::string(R"({"cmd":"makeroom","result":"1","postion":"0","roominfo":{"owner":")") + ME +
                       R"(","currentuser":1,"maximum":"2","id":"r9","map":"Basic","buyin":"100000","players":[{"Index":0,"id":")" +
                       ME + R"(","nickname":"Mori","charInfo":{"charid":"Tiki001","level":1},"marble":1000,"state":"init"}]}})");
         }},
        {"ready room, another player", [](ScreenTestWorld& w) {
             // This answer repeats the whole room: the local player is still in state "init",
             // while the second player is already "set".
             w.Receive(std::string(R"({"cmd":"enterroom","result":"1","roominfo":{"stage":"0","id":"r9","maximum":2,"current":2,"owner":")") + ME +
                       R"(","buyin":"100000","players":[{"Index":0,"id":")" + ME +
                       R"(","nickname":"Mori","charInfo":{"charid":"Tiki001","level":1},"state":"init"},{"Index":1,"id":"98765432100","nickname":"Bot","charInfo":{"charid":"Nina001","level":1},"state":"set"}]}})");
         }},
        {"ready room, waiting for the others", [](ScreenTestWorld& w) { w.Click("Panel_Ready/Btn_Ready"); }},
        {"ready room, waiting for the start", [](ScreenTestWorld& w) {
             // The click in the step before only sends the request. This answer carries the local
             // player's own id and sets its state.
             w.Receive(std::string(R"({"cmd":"bct_noti_ready","result":"1","state":"set","id":")") + ME + "\"}");
         }},
        {"ready room, all ready", [](ScreenTestWorld& w) { w.Receive(R"({"cmd":"ready_all","result":"1"})"); }},
        {"yes/no popup", [](ScreenTestWorld& w) {
             // The message is handed over in Korean in both runs, so the English run passes only
             // if the popup translates it.
             Popup(w, std::make_shared<Velmor::UICommonPopupData>(true, "", "게임을 나가고 메뉴로 돌아갈까요?"));
         }},
        {"error popup", [](ScreenTestWorld& w) {
             // The yes/no popup is put away by a call instead of one of its buttons, so neither
             // answer is given.
             Velmor::UIManager::Instance()->HideUI_CommonPopup(true);
             Velmor::UIManager::Instance()->PopupError("PacketReason_NOT_EXIST_ROOM");
             w.engine.Frames(2);
         }},
        {"loading", [](ScreenTestWorld& w) {
             ClosePopup(w);
             Velmor::UIManager::Instance()->ShowUI_PanelLoading();
             w.engine.Frames(2);
         }},
    };
    // The test's own data: the nickname, the listed room's title, the friends' names.
    std::set<std::string> data{"Mori", "Bot", "Sunny"};
    // One table for each language, written next to the bundle folder, so the second run does not
    // overwrite the first.
    std::ofstream table(BuiltBundleFolder().parent_path() / (std::string("language_walk_") + GetParam() + ".txt"));
    int shot = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.screen);
        step.go(world);
        world.engine.Frames(3);
        // Friends' names are data and not captions of the game, so the names on screen are added
        // to the allowed texts. They stay allowed for the rest of the walk; other texts in the
        // entries are still checked.
        if (Engine::GameObject* friends = world.Active("Panel_friend/Contents/friends/Scroll View/Grid"))
            for (const auto& entry : friends->childObjects())
                if (auto* name = entry->Find("Label_name"))
                    if (auto* l = name->GetComponent<Engine::UILabel>()) data.insert(l->text());
        // Built anew in each step, after the names were collected, so that it knows the texts
        // added in this step.
        const CaptionCheck check(data);
        const auto captions = CaptionCheck::Captions(world.root);
        // With no captions at all the check below would have nothing to reject, so an empty screen
        // is a failure of its own.
        EXPECT_FALSE(captions.empty()) << "nothing on screen";
        // These failures do not end the test: every wrong caption of a step is reported and the
        // walk goes on to the next screen.
        for (const std::string& failure : check.Failures(world.root)) ADD_FAILURE() << failure;
        // Each step's picture, to be looked at: language_walk_{ko,en}_NN.png.
        char file[64];
        // The counter is raised before use, so the first picture in Korean is
        // language_walk_ko_01.png.
        std::snprintf(file, sizeof file, "language_walk_%s_%02d.png", GetParam(), ++shot);
        EXPECT_TRUE(SoftwareScreen::Shoot(file)) << file;
        table << "## " << file << " " << step.screen << " (" << captions.size() << " captions)\n";
        for (const std::string& c : captions) table << c << "\n";
    }
}

// Both parameterized tests of this fixture run once for each language, including the one defined
// further down.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageWalk, ::testing::Values("ko", "en"));

// How the check decides, on its own: the same texts pass in one language and fail in the other.
TEST_P(LanguageWalk, TheCheckTakesOnlyTheLanguagesTextsAndAmounts) {
    ASSERT_TRUE(world.ready);
    const bool english = std::string(GetParam()) == "en";
    struct Case {
        const char* text;
        bool en;
        bool ko;
    };
    // Amounts show the rules best: "22,000" passes in both languages, "22000" in neither for want
    // of the comma, "120K" only in English and "12만" only in Korean. "Mori" passes in both because
    // it is handed to the check as data.
    const Case cases[] = {
        {"Create room", true, false},         {"방 만들기", false, true},
        {"Waiting for player...", true, false}, {"다른 플레이어를 기다리는 중...", false, true},
        {"LV.3", true, true},                 {"3,000 Coins", true, false},
        {"보석 40개", false, true},            {"22,000", true, true},
        {"22000", false, false},              {"-1,500", true, true},
        {"120K", true, false},                {"1.25M", true, false},
        {"12만", false, true},                {"1억 2000만", false, true},
        {"1.7만", false, true},               {"1.25억", false, true},
        {"3/4", true, true},                  {"Mori", true, true},
        {"Brinmoor", true, false},            {"브린무어", false, true},
    };
    const CaptionCheck check({"Mori"});
    for (const Case& c : cases) EXPECT_EQ(check.Passes(c.text), english ? c.en : c.ko) << c.text;
}

// The two string tables hold the same keys, the Korean one no English words (but the game's name
// and the signs drawn as letters) and the English one no Hangul.
TEST(LanguageTables, EachTableIsWrittenInItsLanguage) {
    std::map<std::string, std::map<std::string, std::string>> tables;
    for (const char* language : {"ko", "en"}) {
        // Scope and world last for one round only, so the second round loads the tables again in
        // the other language. The strings are copied out before the world goes away.
        LanguageScope scope{language};
        ScreenTestWorld world;
        ASSERT_TRUE(world.ready);
        tables[language] = Velmor::TableManager::Instance().Strings;
    }
    // Equal sizes, together with the lookup of every Korean key in the English table below, prove
    // that both tables hold exactly the same keys.
    ASSERT_EQ(tables["ko"].size(), tables["en"].size());
    // Two Latin letters in a row count as a word, so a single letter inside a Korean text is
    // accepted.
    const std::regex latinWord("[A-Za-z]{2,}");
    const std::set<std::string> allowed{"VELMOR", "LV.{0}"};
    for (const auto& [key, text] : tables["ko"]) {
        EXPECT_EQ(tables["en"].count(key), 1u) << key;
        // The whole text has to equal an allowed entry. A longer text that merely contains one of
        // them is still searched for Latin words.
        if (allowed.count(text) == 0) {
            EXPECT_FALSE(std::regex_search(text, latinWord)) << key << " -> " << text;
        }
    }
    for (const auto& [key, text] : tables["en"]) {
        bool hangul = false;
        // Hangul syllables, U+AC00 to U+D7A3, take three bytes in UTF-8 and begin with 0xEA to
        // 0xED; 방, for example, is EB B0 A9. Writing the limit as i + 2 < size leaves room for the
        // two following bytes and does not wrap around on texts shorter than that.
        for (std::size_t i = 0; i + 2 < text.size(); ++i)
            if (static_cast<unsigned char>(text[i]) >= 0xEA && static_cast<unsigned char>(text[i]) <= 0xED) hangul = true;
        EXPECT_FALSE(hangul) << key << " -> " << text;
    }
}

}  // namespace
