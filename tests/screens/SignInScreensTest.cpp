// The login panel and the nickname dialog against the real layouts and tables, through the
// connection's fake transport.
#include <gtest/gtest.h>

#include "ScreenTestWorld.h"
#include "engine/log/Log.h"

using namespace VelmorTest;

namespace {

// Drives the sign-in panels by widget path, feeding server messages to the fake transport and
// reading back what the client sent. A fixture builds its own world per test, and the server's
// "connected" message has to arrive before the login panel is used. A guest code then leads to a
// login request, and the answer decides the path: "loginblocked" opens the nickname dialog, while
// a successful login shows the main menu and top bar. Refused input is proved by an unchanged
// count of sent messages.
class SignInScreens : public ::testing::Test {
protected:
    // A fatal assertion here keeps the test body from running, so bodies may rely on loaded
    // bundles and an active login panel.
    void SetUp() override {
        ASSERT_TRUE(world.ready) << "bundles not loaded from " << BuiltBundleFolder();
        world.Receive(R"({"cmd":"connected","result":1})");
        ASSERT_NE(world.Active("LoginBTN"), nullptr);
    }
    ScreenTestWorld world;
};

// The same, in English.
class SignInScreensEnglish : protected InEnglish, public SignInScreens {};

}  // namespace

TEST_F(SignInScreensEnglish, GuestCodeIsCheckedBeforeAnythingIsSent) {
    EXPECT_EQ(world.Active("LoginBTN/Input_Code"), nullptr) << "the code box starts hidden";
    world.Click("LoginBTN/Btn_Guest");
    ASSERT_NE(world.Active("LoginBTN/Input_Code"), nullptr);
    // Taken after the code box is open, so the count compared after the loop covers just the bad
    // codes.
    const std::size_t sentBefore = world.SentCount();

    struct Case {
        const char* code;
        const char* message;
    };
    // The first two have 10 and 12 characters and fail on length. The other three are exactly 11
    // characters long with one non-digit, so only the digit check can refuse them.
    const Case bad[] = {
        {"0123456789", "The characters should be 11 digit numbers"},
        {"012345678901", "The characters should be 11 digit numbers"},
        {"0123456789a", "Enter only 0~9 digit numbers"},
        {"01234.56789", "Enter only 0~9 digit numbers"},
        {"-0123456789", "Enter only 0~9 digit numbers"},
    };
    for (const Case& c : bad) {
        world.Type("LoginBTN/Input_Code/Contents/InputLabel", c.code);
        world.Click("LoginBTN/Input_Code/Contents/Btn_OK");
        ASSERT_NE(world.Active("Panel_CommonPopup"), nullptr) << c.code;
        EXPECT_EQ(world.LabelText("Panel_CommonPopup/Contents/Title/Label"), "Login Error");
        EXPECT_EQ(world.LabelText("Panel_CommonPopup/Contents/Label"), c.message) << c.code;
        EXPECT_NE(world.Active("LoginBTN/Input_Code"), nullptr) << "the code box stays open";
        // The popup must be gone before the next round, or that round's checks could pass on the
        // old one.
        world.Click("Panel_CommonPopup/Contents/Btn_ok");
        EXPECT_FALSE(world.Exists("Panel_CommonPopup"));
    }
    EXPECT_EQ(world.SentCount(), sentBefore) << "nothing is sent for a bad code";

    // A good code keeps its leading zero; the panel goes once the sign-in succeeded.
    world.Type("LoginBTN/Input_Code/Contents/InputLabel", "01234567890");
    world.Click("LoginBTN/Input_Code/Contents/Btn_OK");
    // LastSent gives an empty object when nothing was sent or it did not parse; at() then throws
    // and the test fails.
    const auto login = world.LastSent();
    EXPECT_EQ(login.at("cmd").as_string(), "login");
    EXPECT_EQ(login.at("id").as_string(), "01234567890");
    // The two frames run by the click are enough for this: no login answer has been fed yet.
    EXPECT_FALSE(world.Exists("LoginBTN"));
}

// The code box tells a newcomer what a guest code is, in the chosen language.
const char* const GUEST_CODE_HINT_KO = "숫자 11자리면 게스트 계정이 만들어지고, 같은 숫자로 다시 로그인합니다.";
// SignInScreens sets no language and expects the Korean text; this one belongs to the fixture that
// sets "en".
const char* const GUEST_CODE_HINT_EN = "Any 11 digits make a guest account; the same digits sign you in again.";

TEST_F(SignInScreens, TheCodeBoxSaysWhatAGuestCodeIs) {
    world.Click("LoginBTN/Btn_Guest");
    EXPECT_EQ(world.LabelText("LoginBTN/Input_Code/Contents/Hint"), GUEST_CODE_HINT_KO);
}

TEST_F(SignInScreens, CancelClosesTheCodeBox) {
    world.Click("LoginBTN/Btn_Guest");
    world.Click("LoginBTN/Input_Code/Contents/Btn_Cancel");
    // Active is null for a hidden object as well as for a missing one, so this asks only that the
    // box is no longer shown.
    EXPECT_EQ(world.Active("LoginBTN/Input_Code"), nullptr);
    EXPECT_NE(world.Active("LoginBTN/Btn_Guest"), nullptr);
}

TEST_F(SignInScreens, NicknameDialogSignsUpWithTheChosenCharacter) {
    world.Click("LoginBTN/Btn_Guest");
    world.Type("LoginBTN/Input_Code/Contents/InputLabel", "98765432100");
    world.Click("LoginBTN/Input_Code/Contents/Btn_OK");
    // The result is a string here but a number in the "connected" message; the tests feed the
    // client both forms.
    world.Receive(R"({"cmd":"loginblocked","result":"-1","reason":"1"})");
    ASSERT_NE(world.Active("NickName/Contents"), nullptr);
    // The five starting characters are named from the character table.
    EXPECT_EQ(world.LabelText("NickName/Contents/Chars/char1/Label_charname"), "도도");
    EXPECT_EQ(world.LabelText("NickName/Contents/Chars/char5/Label_charname"), "보잉");

    const std::size_t sentBefore = world.SentCount();
    // Empty, an inner space, a leading space and a trailing space: each must leave the dialog open
    // for the next try.
    for (const char* ignored : {"", "two words", " lead", "trail "}) {
        world.Type("NickName/Contents/txtNickname", ignored);
        world.Click("NickName/Contents/Btn_OK");
        EXPECT_EQ(world.SentCount(), sentBefore) << "'" << ignored << "' is not sent";
    }

    // Toggles of one group: the last one switched on is the character sent.
    world.Must<Engine::UIToggle>("NickName/Contents/Chars/char2").Set(true);
    // Switching char4 on turns char2 off through their group, so Nina001, the character of char4,
    // is the one expected below.
    world.Must<Engine::UIToggle>("NickName/Contents/Chars/char4").Set(true);
    world.Type("NickName/Contents/txtNickname", "Mori");
    {
        // The capture lives only in this block, so the line it finds comes from this click.
        Engine::LogCapture log;
        world.Click("NickName/Contents/Btn_OK");
        EXPECT_TRUE(log.Has("Nickname OK  : Mori"));
    }
    const auto signup = world.LastSent();
    EXPECT_EQ(signup.at("cmd").as_string(), "signup");
    EXPECT_EQ(signup.at("nickname").as_string(), "Mori");
    EXPECT_EQ(signup.at("charid").as_string(), "Nina001");
    EXPECT_TRUE(world.Exists("NickName")) << "the dialog waits for the answer";

    world.Receive(R"({"cmd":"signup","result":"-1","reason":"2"})");
    EXPECT_NE(world.Active("NickName/Contents"), nullptr) << "a refused sign-up keeps the dialog";
    world.Receive(R"({"cmd":"signup","result":"1"})");
    EXPECT_FALSE(world.Exists("NickName"));
    // No button is pressed after the accepted sign-up: the client sends the login again by itself.
    EXPECT_EQ(world.LastSent().at("cmd").as_string(), "login");
}

TEST_F(SignInScreens, WithTwoCharactersOnTheHigherNumberedOneIsSent) {
    world.Receive(R"({"cmd":"loginblocked","result":"-1","reason":"1"})");
    ASSERT_NE(world.Active("NickName/Contents"), nullptr);
    // Out of their group, two toggles can be on at once: the walk in order keeps the last.
    for (int i : {4, 2}) {
        auto& t = world.Must<Engine::UIToggle>("NickName/Contents/Chars/char" + std::to_string(i));
        // Done before Set(true), so that the group has no say when the toggle goes on.
        t.SetGroup(0);
        t.Set(true);
    }
    world.Type("NickName/Contents/txtNickname", "Mori");
    world.Click("NickName/Contents/Btn_OK");
    EXPECT_EQ(world.LastSent().at("charid").as_string(), "Nina001");
}

TEST_F(SignInScreens, NoCharacterChosenSendsNothing) {
    world.Receive(R"({"cmd":"loginblocked","result":"-1","reason":"1"})");
    ASSERT_NE(world.Active("NickName/Contents"), nullptr);
    for (int i = 1; i <= 5; ++i) {
        auto& t = world.Must<Engine::UIToggle>("NickName/Contents/Chars/char" + std::to_string(i));
        // Must come before Set(false), so that the last toggle still on may be switched off too.
        t.SetOptionCanBeNone(true);
        t.Set(false);
    }
    // A valid nickname leaves the missing character as the only reason to refuse.
    world.Type("NickName/Contents/txtNickname", "Mori");
    const std::size_t sentBefore = world.SentCount();
    Engine::LogCapture log;
    world.Click("NickName/Contents/Btn_OK");
    // Click silently does nothing when the button is not found, so the log line proves that the
    // press reached the check; the unchanged count alone would not.
    EXPECT_TRUE(log.Has("ID Empty"));
    EXPECT_EQ(world.SentCount(), sentBefore);
}

TEST_F(SignInScreens, LoginShowsMainMenuAndTopBar) {
    world.Click("LoginBTN/Btn_Guest");
    world.Type("LoginBTN/Input_Code/Contents/InputLabel", "01234567890");
    world.Click("LoginBTN/Input_Code/Contents/Btn_OK");
    // The answer carries the character as id Tiki001 at level 3 and has no display name, so the
    // name expected below has to come from the client's tables.
    world.Receive(ScreenTestWorld::LoginAnswer("01234567890", "Mori", 300'000'000, 1234));
    ASSERT_NE(world.Active("Panel_MainUI"), nullptr);
    ASSERT_NE(world.Active("Panel_Topbar"), nullptr);
    EXPECT_EQ(world.LabelText("Panel_MainUI/Contents/Center/CharInfo/Label_CharName"), "티키");
    EXPECT_EQ(world.LabelText("Panel_MainUI/Contents/Center/CharInfo/Progress_exp/Label_level"), "LV.3");
    EXPECT_EQ(world.LabelText("Panel_Topbar/Top/UserInfo/Label"), "Mori");
    // Amounts are shown with a comma between thousands: 1234 becomes "1,234".
    EXPECT_EQ(world.LabelText("Panel_Topbar/Top/Gem/Label"), "1,234");
    EXPECT_EQ(world.LabelText("Panel_Topbar/Top/Coin/Label"), "300,000,000");
    // The expected sprite ends in 2 although the character's level in the answer is 3.
    EXPECT_EQ(world.Must<Engine::UISprite>("Panel_Topbar/Top/UserInfo/LevelMark").spriteName(), "level_s_2");
}

// Signed in as a guest with the display language English (the language is set before the world
// loads its tables).
class SignInScreensInEnglish : public ::testing::Test {
protected:
    // Stops once the login request is sent; the caller feeds the answer that picks the next panel.
    // A failed assertion here returns from this helper only, not from the test that called it.
    void SignInAsGuest(const std::string& code) {
        ASSERT_TRUE(world.ready);
        world.Receive(R"({"cmd":"connected","result":1})");
        world.Click("LoginBTN/Btn_Guest");
        world.Type("LoginBTN/Input_Code/Contents/InputLabel", code);
        world.Click("LoginBTN/Input_Code/Contents/Btn_OK");
    }
    // Members are built in this order and destroyed in reverse: the language is set before the
    // world exists and goes back to the default only after the world is gone. Swapping the two
    // would load the tables in the default language.
    LanguageScope language{"en"};
    ScreenTestWorld world;
};

TEST_F(SignInScreensInEnglish, TheCodeBoxSaysWhatAGuestCodeIs) {
    // The steps are repeated here because SignInAsGuest would go on to confirm a code, and the
    // login panel with its hint would be gone.
    ASSERT_TRUE(world.ready);
    world.Receive(R"({"cmd":"connected","result":1})");
    world.Click("LoginBTN/Btn_Guest");
    EXPECT_EQ(world.LabelText("LoginBTN/Input_Code/Contents/Hint"), GUEST_CODE_HINT_EN);
}

TEST_F(SignInScreensInEnglish, TheStartingCharactersAreNamedInTheChosenLanguage) {
    SignInAsGuest("98765432100");
    world.Receive(R"({"cmd":"loginblocked","result":"-1","reason":"1"})");
    ASSERT_NE(world.Active("NickName/Contents"), nullptr);
    EXPECT_EQ(world.LabelText("NickName/Contents/Chars/char1/Label_charname"), "Dodo");
    EXPECT_EQ(world.LabelText("NickName/Contents/Chars/char5/Label_charname"), "Boing");
}

TEST_F(SignInScreensInEnglish, TheMainMenuNamesItsCharacterInTheChosenLanguage) {
    SignInAsGuest("01234567890");
    // The same answer as in the Korean test, so the language alone accounts for the different
    // name.
    world.Receive(ScreenTestWorld::LoginAnswer("01234567890", "Mori", 300'000'000, 1234));
    ASSERT_NE(world.Active("Panel_MainUI"), nullptr);
    EXPECT_EQ(world.LabelText("Panel_MainUI/Contents/Center/CharInfo/Label_CharName"), "Tiki");
}
