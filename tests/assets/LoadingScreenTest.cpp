// The loading screen's pacing on the fixed clock: 51 steps to a full bar, IsSkip only for the
// one wait after a bar fills, messages in rotation, and the completion bar.
#include "TempFolder.h"

#include "assets/DisplayLanguage.h"
#include "assets/InitialLoadingUI.h"
#include "engine/resource/FolderSource.h"
#include "engine/resource/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/time/TestEngine.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

using VelmorTest::TempFolder;

namespace {

class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        TempFolder::Write(m_Builtin.Path() / "LoadingText.json", std::string(R"(["done","m1","m2","m3"])"));
        Engine::Resources::AddSource(std::make_shared<Engine::FolderSource>(m_Builtin.Path()));
        Engine::GameObject* screen = Engine::GameObject::Create("InitialLoading");
        screen->SetActive(false);
        m_Bar = Engine::GameObject::Create("ProgressBar", screen)->AddComponent<Engine::UIProgressBar>();
        m_Bar->onChange.Add([this] { ++m_Changes; });
        Engine::GameObject::Create("StatusLabel", screen)->AddComponent<Engine::UILabel>();
        m_Screen = screen->AddComponent<InitialLoadingUI>();
        screen->SetActive(true);
        m_Engine.Frame();  // Start: the bar goes to 0 and the first step is made
    }

    // Frames until IsSkip is `value` (bounded); the number of frames run.
    int FramesUntilSkip(bool value) {
        for (int i = 0; i < 2000; ++i) {
            if (m_Screen->IsSkip() == value) return i;
            m_Engine.Frame();
        }
        return -1;
    }

    Engine::TestEngine m_Engine;
    TempFolder m_Builtin;
    InitialLoadingUI* m_Screen = nullptr;
    Engine::UIProgressBar* m_Bar = nullptr;
    int m_Changes = 0;
};

}  // namespace

TEST_F(LoadingScreenTest, BarIsFullAfter51StepsAndSkipLastsOneWait) {
    EXPECT_TRUE(m_Screen->bShow);
    EXPECT_EQ(m_Screen->completeStr, "done");
    EXPECT_EQ(m_Screen->loadingText, (std::vector<std::string>{"m1", "m2", "m3"}));
    const int start = m_Changes;  // the reset to 0 and the first step
    const int frames = FramesUntilSkip(true);
    EXPECT_EQ(m_Changes - start + 1, 51) << "steps to a full bar";
    EXPECT_FLOAT_EQ(m_Bar->value(), 1.0f);
    // 51 steps 0.05 s apart, then the wait after the last: 2.55 s at 10 ms a frame.
    EXPECT_NEAR(frames * 0.01, 2.55, 0.011);
    EXPECT_EQ(FramesUntilSkip(false), 5) << "IsSkip holds for exactly one 0.05 s wait";
    EXPECT_FLOAT_EQ(m_Bar->value(), 0.0f);
    EXPECT_EQ(m_Screen->StatusText(), "m2");
}

TEST_F(LoadingScreenTest, MessagesRotateOnePerBar) {
    std::vector<std::string> shown{m_Screen->StatusText()};
    for (int bar = 0; bar < 3; ++bar) {
        ASSERT_GE(FramesUntilSkip(true), 0);
        ASSERT_GE(FramesUntilSkip(false), 0);
        shown.push_back(m_Screen->StatusText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"m1", "m2", "m3", "m1"}));
}

TEST_F(LoadingScreenTest, CompletionBarFillsOnceAndSkipStays) {
    ASSERT_GE(FramesUntilSkip(true), 0);
    m_Screen->ShowComplete();
    EXPECT_FALSE(m_Screen->IsSkip());
    const int frames = FramesUntilSkip(true);
    EXPECT_EQ(m_Screen->StatusText(), "done");
    EXPECT_GT(frames, 200) << "the completion bar fills from empty";
    m_Engine.Advance(3.0);
    EXPECT_TRUE(m_Screen->IsSkip()) << "held full";
    EXPECT_EQ(m_Screen->StatusText(), "done");
    EXPECT_FALSE(m_Screen->bLoading);
}

TEST(LoadingScreen, WithoutMessagesShowsAnEmptyLine) {
    Engine::TestEngine engine;
    Engine::GameObject* screen = Engine::GameObject::Create("InitialLoading");
    Engine::GameObject::Create("StatusLabel", screen)->AddComponent<Engine::UILabel>();
    auto* ui = screen->AddComponent<InitialLoadingUI>();
    engine.Advance(0.5);
    EXPECT_TRUE(ui->bShow);
    EXPECT_EQ(ui->StatusText(), "");
    EXPECT_FALSE(ui->IsSkip()) << "no bar: never skips while loading";
}

// The messages and the error texts in the display language, Korean when it has none of its own.
TEST(LoadingScreenLanguage, TextsFollowTheDisplayLanguage) {
    Engine::TestEngine engine;  // a new engine starts with no resource sources
    TempFolder builtin;
    TempFolder::Write(builtin.Path() / "LoadingText.json", std::string(R"(["완료","하나"])"));
    TempFolder::Write(builtin.Path() / "LoadingText_en.json", std::string(R"(["done","one"])"));
    TempFolder::Write(builtin.Path() / "LoadingError.json", std::string(R"({"retry":"다시 시도"})"));
    TempFolder::Write(builtin.Path() / "LoadingError_en.json", std::string(R"({"retry":"Retry"})"));
    const auto source = std::make_shared<Engine::FolderSource>(builtin.Path());
    Engine::Resources::AddSource(source, true);
    struct Case {
        const char* language;
        const char* complete;
        const char* message;
        const char* retry;
    };
    for (const Case& c : {Case{"en", "done", "one", "Retry"}, Case{"ko", "완료", "하나", "다시 시도"},
                          Case{"fr", "완료", "하나", "다시 시도"}}) {
        SCOPED_TRACE(c.language);
        Velmor::DisplayLanguage::Set(c.language);
        Engine::GameObject* screen = Engine::GameObject::Create("InitialLoading");
        InitialLoadingUI* ui = screen->AddComponent<InitialLoadingUI>();
        engine.Frame();
        EXPECT_EQ(ui->completeStr, c.complete);
        EXPECT_EQ(ui->loadingText, std::vector<std::string>{c.message});
        EXPECT_EQ(InitialLoadingUI::ErrorText("retry", "?"), c.retry);
        Engine::Destroy(screen);
        engine.Frame();
    }
    Velmor::DisplayLanguage::Set(Velmor::DisplayLanguage::DEFAULT);
    Engine::Resources::RemoveSource(source);
}
