// The UI script runner against a small live UI: each command's effect, waits across frames, and
// the report of a failed command.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/UiScript.h"
#include "app/UiScriptRunner.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Loop.h"
#include "engine/time/TestEngine.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"

using Velmor::App::UiScript;
using Velmor::App::UiScriptRunner;

namespace {

// Builds a small UI with a button, an input, a toggle and an inactive object under one panel, and
// runs scripts against it frame by frame.
class UiScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before any object is built, so the UI components are registered by the time they
        // are added.
        Engine::Presentation::RegisterComponents();
        root = Engine::GameObject::Create("UI Root");
        root->AddComponent<Engine::UIRoot>();
        panel = Engine::GameObject::Create("Panel", root);
        Engine::GameObject* btn = Engine::GameObject::Create("Btn_Go", panel);
        btn->AddComponent<Engine::UISprite>();
        button = btn->AddComponent<Engine::UIButton>();
        // Counts real clicks through the button's own callback, so the tests see the effect of a
        // command and not only that it was run.
        button->onClick.Add([this] { ++clicks; });
        Engine::GameObject* lbl = Engine::GameObject::Create("Label", btn);
        label = lbl->AddComponent<Engine::UILabel>();
        label->SetText("Go");
        Engine::GameObject* field = Engine::GameObject::Create("Field", panel);
        field->AddComponent<Engine::UISprite>();
        // The input's label is a child of the field. A script can name either of them, and a typed
        // text must end up in the same input.
        Engine::GameObject* fieldLabel = Engine::GameObject::Create("Label", field);
        fieldLabel->AddComponent<Engine::UILabel>();
        input = field->AddComponent<Engine::UIInput>();
        Engine::GameObject* tog = Engine::GameObject::Create("Toggle", panel);
        tog->AddComponent<Engine::UISprite>();
        toggle = tog->AddComponent<Engine::UIToggle>();
        later = Engine::GameObject::Create("Later", panel);
        // Starts inactive, so that waiting for it, clicking it and dumping it all meet an object
        // that exists but is not active.
        later->SetActive(false);
    }

    // Runs a script until it is finished or `frames` frames have passed.
    UiScriptRunner* Run(const std::string& text, int frames = 200) {
        auto parsed = UiScript::Parse(text);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The empty check keeps front() off an empty list.
        EXPECT_TRUE(parsed.ok()) << (parsed.errors.empty() ? "" : parsed.errors.front());
        UiScriptRunner* runner = UiScriptRunner::Create(parsed.commands);
        // Set before the first frame, so a failure is collected here instead of asking the loop to
        // quit with code 1.
        runner->SetFailureHandler([this](const std::string& report) { failures.push_back(report); });
        // The frame limit keeps a stuck script from hanging the test. The runner may therefore
        // come back unfinished, and callers check its state themselves.
        for (int i = 0; i < frames && !runner->Finished(); ++i) engine.Frame();
        return runner;
    }

    Engine::TestEngine engine;
    Engine::GameObject* root = nullptr;
    Engine::GameObject* panel = nullptr;
    Engine::GameObject* later = nullptr;
    Engine::UIButton* button = nullptr;
    Engine::UILabel* label = nullptr;
    Engine::UIInput* input = nullptr;
    Engine::UIToggle* toggle = nullptr;
    int clicks = 0;
    std::vector<std::string> failures;
};

}  // namespace

TEST_F(UiScriptRunnerTest, CommandsActOnTheLiveUi) {
    // Paths start below the UI root, so "Panel/Btn_Go" leaves out "UI Root". The commands run in
    // order, and each acts on what the earlier ones left behind.
    UiScriptRunner* runner = Run(
        "click Panel/Btn_Go\n"
        "type Panel/Field Hello there\n"
        "type Panel/Field/Label Label path\n"   // the input behind its label
        "toggle Panel/Toggle on\n"
        "expect Panel/Btn_Go/Label Go\n"
        "expect Panel/Btn_Go Go\n");            // a button's own Label child
    EXPECT_TRUE(runner->Finished());
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(clicks, 1);
    // The second type command replaced "Hello there" instead of adding to it, although it named
    // the label and not the field.
    EXPECT_EQ(input->value(), "Label path");
    EXPECT_TRUE(toggle->value());
}

TEST_F(UiScriptRunnerTest, TheTypedGuestCodeNeverReachesTheLog) {
    Engine::LogCapture log;
    Run("type Panel/Field 48213390577\nexpect Panel/Btn_Go Go\n");
    EXPECT_EQ(input->value(), "48213390577");
    // The log gives the length of the text in place of the text itself.
    EXPECT_TRUE(log.Contains("type Panel/Field (11 characters)"));
    // Nor does the report of an input that would not take it (a code one digit too long).
    input->SetCharacterLimit(11);
    // Twelve digits against a limit of eleven: the input keeps only the first eleven, the runner
    // notices the difference, and the command fails.
    Run("type Panel/Field 482133905771\n");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("the 12 characters typed"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("it holds 11 characters"), std::string::npos) << failures[0];
    // These are the first eleven of the twelve digits, so the search would find the full text as
    // well as the shortened one.
    EXPECT_EQ(failures[0].find("48213390577"), std::string::npos) << failures[0];
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("48213390577"), std::string::npos) << line;
}

TEST_F(UiScriptRunnerTest, OneCommandPerFrame) {
    auto parsed = UiScript::Parse("click Panel/Btn_Go\nclick Panel/Btn_Go\nclick Panel/Btn_Go\n");
    // Created directly instead of through Run, because the test has to count the frames one by
    // one.
    UiScriptRunner* runner = UiScriptRunner::Create(parsed.commands);
    engine.Frame();
    EXPECT_EQ(clicks, 1);
    engine.Frame();
    EXPECT_EQ(clicks, 2);
    // Only one click is left for these three frames, so the count must stop at 3 with the script
    // finished.
    engine.Frames(3);
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(runner->Finished());
    EXPECT_FALSE(runner->Failed());
}

TEST_F(UiScriptRunnerTest, WaitResumesWhenTheObjectBecomesActive) {
    auto parsed = UiScript::Parse("wait Panel/Later 5\nclick Panel/Btn_Go\n");
    UiScriptRunner* runner = UiScriptRunner::Create(parsed.commands);
    engine.Frames(20);
    // The index stays at the waiting command, so the click behind it has not run after 20 frames.
    EXPECT_EQ(runner->NextIndex(), 0u) << "still waiting";
    later->SetActive(true);
    engine.Frames(3);
    EXPECT_TRUE(runner->Finished());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiScriptRunnerTest, FailuresReportExpectedAndFound) {
    // A one-line script with the pieces its report must contain: what the command wanted and what
    // it met instead.
    struct Case {
        std::string script;
        std::string expected;
        std::string found;
    };
    const Case cases[] = {
        {"wait Panel/Later 0.05", "Panel/Later to exist and be active within 0.05 s", "inactive"},
        {"wait Panel/Nowhere/Deeper 0.05", "to exist and be active", "no 'Nowhere' under UI Root/Panel"},
        {"expect Panel/Btn_Go/Label Stop", "the text 'Stop'", "the text 'Go'"},
        {"click Panel/Later", "an active button at Panel/Later", "inactive"},
        {"click Panel/Field/Label", "a button or toggle", "an object without either"},
        {"type Panel/Btn_Go x", "a text input at Panel/Btn_Go", "an object without one"},
        {"toggle Panel/Btn_Go on", "a toggle at Panel/Btn_Go", "an object without one"},
        {"tap-tile Tile01", "a board tile Tile01", "the board does not exist yet"},
    };
    for (const Case& c : cases) {
        // The list is shared by all rounds, and each round must add exactly one report.
        failures.clear();
        // Real (unscaled) time drives waits: give the fixed step a real duration.
        UiScriptRunner* runner = Run(c.script + "\nclick Panel/Btn_Go\n", 400);
        ASSERT_TRUE(runner->Failed()) << c.script;
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find("line 1: "), std::string::npos) << failures[0];
        EXPECT_NE(failures[0].find("expected: "), std::string::npos);
        EXPECT_NE(failures[0].find(c.expected), std::string::npos) << failures[0];
        EXPECT_NE(failures[0].find(c.found), std::string::npos) << failures[0];
        EXPECT_EQ(clicks, 0) << "nothing runs after a failure";
        // Removes the old runner before the next case starts, with a frame in between, so only one
        // script at a time acts on the UI.
        Engine::Destroy(runner->gameObject());
        engine.Frame();
    }
}

TEST_F(UiScriptRunnerTest, DisabledButtonIsAFailure) {
    button->SetIsEnabled(false);
    Run("click Panel/Btn_Go\n");
    ASSERT_EQ(failures.size(), 1u);
    // The button is found and active, so the report must name the missing enabled state, unlike
    // the case of an inactive object.
    EXPECT_NE(failures[0].find("an enabled button"), std::string::npos);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiScriptRunnerTest, DefaultFailureQuitsWithOne) {
    auto parsed = UiScript::Parse("expect Panel/Btn_Go/Label Stop\n");
    // No failure handler is set here, which leaves the default reaction in place. Run would
    // install one and hide it.
    UiScriptRunner::Create(parsed.commands);
    engine.Frame();
    EXPECT_TRUE(Engine::Loop::IsQuitRequested());
    EXPECT_EQ(Engine::Loop::QuitCode(), 1);
}

TEST_F(UiScriptRunnerTest, QuitAndDump) {
    // The process id in the name keeps test processes that run at the same time from writing to
    // the same file.
    const auto file = std::filesystem::temp_directory_path() / ("velmor-dump-" + std::to_string(::getpid()) + ".txt");
    later->SetActive(false);
    button->SetIsEnabled(false);
    // The dump comes first, since the quit ends the script. The code 7 differs from the 1 of a
    // failure, so the two cannot be mixed up.
    Run("dump " + file.string() + "\nquit 7\n");
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(Engine::Loop::IsQuitRequested());
    EXPECT_EQ(Engine::Loop::QuitCode(), 7);
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    const std::string tree = s.str();
    // Each level is indented by two more spaces. The newline at the start ties the match to a
    // whole line, and the button's state and the label's text follow the names.
    EXPECT_NE(tree.find("\n  Panel\n    Btn_Go button=disabled\n      Label label=\"Go\"\n"), std::string::npos) << tree;
    // A match at position 0 means that the dump starts with the root.
    EXPECT_EQ(tree.rfind("UI Root\n", 0), 0u) << tree;
    EXPECT_NE(tree.find("Toggle toggle=off"), std::string::npos) << tree;
    EXPECT_NE(tree.find("Later (inactive)"), std::string::npos) << tree;
    std::filesystem::remove(file);
}
