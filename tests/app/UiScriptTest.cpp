/*
 * Feeds script text to UiScript::Parse and checks the commands and errors that come back, without
 * running a client. A well-formed script must give one command for each line that is neither blank
 * nor a comment, in script order, with the fields its verb uses filled in. A malformed line must
 * become an error that starts with its line number, while a good line before it still yields its
 * command. Describe is then checked on commands that Parse produced.
 */
#include "app/UiScript.h"

#include <gtest/gtest.h>

using Velmor::App::UiCommandKind;
using Velmor::App::UiScript;

TEST(UiScriptParse, ReadsEveryCommand) {
    const auto r = UiScript::Parse(
        "# sign in\n"
        "\n"
        "wait LoginBTN/Btn_Guest\n"
        "wait LoginBTN/Input_Code 2.5   # shorter\n"
        "click LoginBTN/Btn_Guest\n"
        "type NickName/Contents/txtNickname  Dodo the   Great \n"
        "toggle NickName/Contents/Chars/char2 on\n"
        "toggle NickName/Contents/Chars/char3 off\n"
        "expect Panel_Ready/Waiting/Lable Waiting for player...\n"
        "expect Slot/Label Room#1\n"
        "tap-tile Tile05\n"
        "sleep 0.5\n"
        "screenshot out/login.png\n"
        "dump\n"
        "dump tree.txt\n"
        "quit\n"
        "quit 3\n");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    ASSERT_EQ(r.commands.size(), 15u);
    const auto& c = r.commands;
    EXPECT_EQ(c[0].kind, UiCommandKind::Wait);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].path, "LoginBTN/Btn_Guest");
    EXPECT_DOUBLE_EQ(c[0].seconds, UiScript::DEFAULT_WAIT_SECONDS);
    EXPECT_DOUBLE_EQ(c[1].seconds, 2.5);
    EXPECT_EQ(c[2].kind, UiCommandKind::Click);
    EXPECT_EQ(c[3].kind, UiCommandKind::Type);
    // The script has two spaces before this text and one after it: both are trimmed, while the
    // three before "Great" stay.
    EXPECT_EQ(c[3].text, "Dodo the   Great");   // the rest of the line, inner spaces kept
    EXPECT_TRUE(c[4].on);
    EXPECT_FALSE(c[5].on);
    EXPECT_EQ(c[6].text, "Waiting for player...");
    EXPECT_EQ(c[7].text, "Room#1");                // '#' inside a word is not a comment
    EXPECT_EQ(c[8].kind, UiCommandKind::TapTile);
    EXPECT_EQ(c[8].path, "Tile05");
    EXPECT_DOUBLE_EQ(c[9].seconds, 0.5);
    EXPECT_EQ(c[10].path, "out/login.png");
    EXPECT_TRUE(c[11].path.empty());
    EXPECT_EQ(c[12].path, "tree.txt");
    EXPECT_EQ(c[13].code, 0);
    EXPECT_EQ(c[14].code, 3);
    EXPECT_EQ(c[14].line, 17);
}

TEST(UiScriptParse, BadLinesAreReportedWithTheirNumbers) {
    struct Case {
        const char* line;
        const char* fragment;
    };
    // Values have a range as well as a format: -1 and 1e9 are numbers, yet are refused as seconds,
    // and 999 is refused as an exit code.
    const Case cases[] = {
        {"jump A/B", "unknown command 'jump'"},
        {"wait", "wait needs a PATH"},
        {"wait A/B soon", "not a number of seconds"},
        {"wait A/B -1", "not a number of seconds"},
        {"click", "click needs a PATH"},
        {"click A B", "unexpected 'B'"},
        {"type", "type needs a PATH"},
        {"toggle A/B maybe", "expected on or off"},
        {"toggle A/B", "expected on or off"},
        {"sleep", "not a number of seconds"},
        {"sleep 1e9", "not a number of seconds"},
        {"screenshot shot.jpg", "FILE.png"},
        {"tap-tile", "needs a TILEID"},
        {"quit 999", "not an exit code"},
        {"quit x", "not an exit code"},
    };
    for (const auto& c : cases) {
        const auto r = UiScript::Parse(std::string("sleep 1\n") + c.line + "\n");
        ASSERT_EQ(r.errors.size(), 1u) << c.line;
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test.
        EXPECT_EQ(r.errors[0].rfind("line 2: ", 0), 0u) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.fragment), std::string::npos) << r.errors[0];
        EXPECT_EQ(r.commands.size(), 1u);
    }
}

TEST(UiScriptParse, DescribeNamesLineAndCommand) {
    const auto r = UiScript::Parse("\n\nexpect A/Label Hello\n");
    ASSERT_EQ(r.commands.size(), 1u);
    EXPECT_EQ(r.commands[0].Describe(), "line 3: expect A/Label Hello");
    // What is typed may be a guest code: only its length is told.
    const auto typed = UiScript::Parse("type LoginBTN/Input_Code/Contents/InputLabel 48213390577\n");
    ASSERT_EQ(typed.commands.size(), 1u);
    EXPECT_EQ(typed.commands[0].Describe(), "line 1: type LoginBTN/Input_Code/Contents/InputLabel (11 characters)");
}
