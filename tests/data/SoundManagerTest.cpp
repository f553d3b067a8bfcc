// The sound manager: the table's keys, one-shot play keys and their release, the music
// replacing the music, stopping, muting and the entries that cannot play.
#include "BundleFixture.h"

#include "assets/ResManager.h"
#include "data/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace VelmorTest;
using Velmor::SoundManager;

namespace {

// Binary mode keeps the mp3 bytes unchanged on each platform. A missing file gives an empty
// string, not a failure here.
std::string ContentFile(const std::string& relative) {
    const char* source = std::getenv("VELMOR_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(source ? source : ".") / "content" / "resources" / relative, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Gives each test a sound manager initialised from a small bundle in a temporary folder, with real
// clips but its own table. Tests read the manager's maps directly and use Source to reach a
// playing sound by its key.
class SoundManagerTest : public ::testing::Test {
protected:
    // The order matters: the server folder is written before the manager is pointed at it, the
    // bundle is requested once the manager is ready, and Init comes after loading because the
    // table lies in that bundle. A failed ASSERT here makes gtest skip the test body, so no test
    // runs with a null m_Sound.
    void SetUp() override {
        std::map<std::string, std::string> entries = {
            {"assets/_resources/Table/SoundInfo.json", R"([
                {"ID":"Button","Type":0,"Path":"Sound/Button","Volume":0.8,"Delay":0.2},
                {"ID":"BGM_UI","Type":1,"Path":"Sound/BGM_UI","Volume":0.3},
                {"ID":"BGM_Game","Type":1,"Path":"Sound/BGM_Game"},
                {"ID":"Odd","Type":7,"Path":"Sound/Button"},
                {"ID":"Missing","Type":0,"Path":"Sound/Nothing"}])"}};
        // Only these three clips are packed. "Sound/Nothing" is not, which makes the "Missing" row
        // one whose clip cannot be loaded.
        for (const char* name : {"Button", "BGM_UI", "BGM_Game"})
            entries[std::string("assets/_resources/Sound/") + name + ".mp3"] = ContentFile(std::string("Sound/") + name + ".mp3");
        WriteBundleServer(m_Server.Path(), {{"resources", entries, {}}});
        BundleManager* manager = MakeBundleManager(FileBase(m_Server.Path()));
        ASSERT_TRUE(RunUntil(m_Engine, [&] { return manager->isReady(); }));
        manager->LoadBundle(std::vector<std::string>{"resources"});
        ASSERT_TRUE(RunUntil(m_Engine, [&] { return manager->State() == BundleManager::eState::COMPLETE; }));
        m_Sound = SoundManager::Instance();
        m_Sound->Init();
    }

    Engine::AudioSource* Source(const std::string& key) {
        // Uses find because operator[] would insert an empty entry and upset the checks that the
        // map is empty.
        auto it = m_Sound->mAudiosources.find(key);
        return it == m_Sound->mAudiosources.end() ? nullptr : it->second.Get();
    }

    // Declared first, so it is built before the other members and destroyed after them.
    Engine::TestEngine m_Engine;
    ScopedCache m_Cache;
    TempFolder m_Server;
    SoundManager* m_Sound = nullptr;
};

}  // namespace

TEST_F(SoundManagerTest, LoadsTheTableByKind) {
    // Button is the only one-shot and the two BGM rows are the music. "Odd", with type 7, is
    // counted in neither map and appears only in mAudioData.
    EXPECT_EQ(m_Sound->mSoundDic.size(), 1u);
    EXPECT_EQ(m_Sound->mSoundBGMDic.size(), 2u);
    EXPECT_EQ(m_Sound->mAudioData.count("Odd"), 1u) << "an unknown kind is loaded";
    EXPECT_EQ(m_Sound->mAudioData.count("Missing"), 0u);
    EXPECT_EQ(m_Sound->Play_One("Odd"), "") << "but plays neither as a one-shot";
    m_Sound->Play_BGM("Odd");
    EXPECT_EQ(m_Sound->CurrentBGM_ID, "") << "nor as music";
    EXPECT_EQ(m_Sound->Play_One("Unknown"), "");
}

TEST_F(SoundManagerTest, MissingClipIsLoggedAtInit) {
    Engine::LogCapture log;
    // SetUp already ran Init before the capture existed, so it runs again here to have the message
    // recorded.
    m_Sound->Init();
    EXPECT_TRUE(log.Has("SoundLoad Error : Missing"));
}

TEST_F(SoundManagerTest, OneShotsGetNumberedKeysAndAreReleasedAfterTheirClip) {
    Engine::LogCapture log;
    EXPECT_EQ(m_Sound->Play_One("Button"), "Audio_0");
    EXPECT_TRUE(log.Has("sound: plays Button")) << "each sound played is logged by name";
    EXPECT_EQ(m_Sound->Play_One("Button"), "Audio_1");
    ASSERT_TRUE(Source("Audio_0") && Source("Audio_1"));
    EXPECT_TRUE(Source("Audio_0")->isPlaying() && Source("Audio_1")->isPlaying());
    EXPECT_FLOAT_EQ(Source("Audio_0")->volume(), 0.8f);
    // Clip length plus the row's Delay of 0.2 plus half a second. The test stops 0.05 s before
    // that moment, then steps 0.1 s to land 0.05 s after it.
    const float release = Source("Audio_0")->clipLength() + 0.2f + 0.5f;
    m_Engine.Advance(release - 0.05);
    EXPECT_TRUE(Source("Audio_0")) << "kept until the clip, the delay and half a second have passed";
    m_Engine.Advance(0.1);
    EXPECT_FALSE(Source("Audio_0"));
    EXPECT_TRUE(m_Sound->mAudiosources.empty());
    m_Sound->Stop_One("Audio_0");  // already released: nothing happens
    EXPECT_EQ(m_Sound->Play_One("Button"), "Audio_2") << "the counter is never reset";
    // Stopping by key removes the source at once, without waiting for the timed release.
    m_Sound->Stop_One("Audio_2");
    EXPECT_FALSE(Source("Audio_2"));
}

TEST_F(SoundManagerTest, MusicReplacesMusicButNotItself) {
    Engine::LogCapture log;
    m_Sound->Play_BGM("BGM_UI");
    EXPECT_TRUE(log.Has("sound: plays music BGM_UI"));
    // Music is stored under its table ID, unlike one-shots with their numbered keys.
    Engine::AudioSource* ui = Source("BGM_UI");
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->loop());
    EXPECT_FLOAT_EQ(ui->volume(), 1.0f) << "the table's volume is not applied to music";
    m_Sound->Play_BGM("BGM_UI");
    EXPECT_EQ(Source("BGM_UI"), ui) << "playing it again does not restart it";
    const std::vector<std::string> lines = log.Lines();
    // The same pointer alone could hide a restart on the same source. A single log line shows that
    // the second call started nothing.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "sound: plays music BGM_UI"), 1);
    m_Sound->Play_BGM("BGM_Game");
    EXPECT_FALSE(m_Sound->mAudiosources.count("BGM_UI"));
    ASSERT_TRUE(Source("BGM_Game"));
    EXPECT_TRUE(Source("BGM_Game")->isPlaying());
    EXPECT_EQ(m_Sound->CurrentBGM_ID, "BGM_Game");
    m_Sound->Stop_BGM();
    EXPECT_EQ(m_Sound->CurrentBGM_ID, "");
    // No one-shot was played in this test, so an empty map means that the music's source is gone.
    EXPECT_TRUE(m_Sound->mAudiosources.empty());
}

TEST_F(SoundManagerTest, MuteKeepsSoundsPlayingSilently) {
    m_Sound->Play_BGM("BGM_UI");
    m_Sound->mute(true);
    // Muting acts on the listener's global volume, so the sources keep their state and the music
    // is still playing when the sound returns.
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);
    m_Engine.Advance(0.2);
    EXPECT_TRUE(Source("BGM_UI") && Source("BGM_UI")->isPlaying());
    m_Sound->mute(false);
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);
}

TEST_F(SoundManagerTest, ButtonsThatAskForTheClickSoundPlayButton) {
    Engine::GameObject* object = Engine::GameObject::Create("Btn");
    object->AddComponent<Engine::UISprite>()->SetDimensions(100, 40);
    auto* button = object->AddComponent<Engine::UIButton>();
    button->SetPlayClickSound(true);
    button->Click();
    // The first one-shot of the test gets Audio_0, so this key shows that the click reached the
    // sound manager.
    ASSERT_TRUE(Source("Audio_0"));
    // The numbered key does not tell which sound was played, so the clip is compared with the one
    // loaded for "Button".
    EXPECT_EQ(Source("Audio_0")->clip(), m_Sound->mSoundDic.at("Button"));
}
