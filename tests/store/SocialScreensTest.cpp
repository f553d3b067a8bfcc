// The friend list with pictures from a loopback HTTP server, the settings panel with its saved
// options, and the browser link's address check.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "FriendPictureHost.h"
#include "StoreTestWorld.h"
#include "account/AuthManager.h"
#include "assets/TempFolder.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/net/WebBrowser.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UITexture.h"
#include "ui/screens/social/Panel_SettingUI.h"
#include "ui/screens/social/SettingUI.h"
#include "ui/screens/social/slot_Friend.h"

using namespace VelmorTest;

namespace {

using Pictures = FriendPictureHost;

const char* const FRIENDS = "Panel_friend";
const char* const GRID = "Panel_friend/Contents/friends/Scroll View/Grid";

class FriendScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.ready);
        world.SignedIn();
    }
    // Null when the list has no such entry; numbering starts at 1.
    Velmor::slot_Friend* Entry(int n) const { return world.Get<Velmor::slot_Friend>(std::string(GRID) + "/Friend" + std::to_string(n)); }

    ScreenTestWorld world;
    FriendPictureHost pictures;
    // A short name for the host's server. It binds to pictures, so it must stay declared after it.
    LoopbackHttpServer& http = pictures.http;
};

}  // namespace

TEST_F(FriendScreens, PicturesArriveAndBadOnesLeaveTheFrameEmpty) {
    const std::string good = pictures.Url("good.png");
    const std::string broken = pictures.Url("broken.png");
    const std::string missing = pictures.Url("missing.png");
    // This file exists and is a valid picture, so only the refusal of its address can leave the
    // frame empty.
    const std::string local = "file://" + (pictures.folder.Path() / "good.png").string();
    Pictures::SetFriends({Pictures::Friend("1", "Ann", &good), Pictures::Friend("2", "Ben", &broken),
                          Pictures::Friend("3", "Cat", &missing), Pictures::Friend("4", "Dan", &local),
                          Pictures::Friend("5", "Eve", nullptr), Pictures::Friend("6", "Fay", &good)});

    // Capture starts before the click, because the names and addresses are logged while the list
    // is being built.
    Engine::LogCapture log;
    world.Click("Panel_MainUI/Contents/Bottom/Btns/Btn_Friend");
    ASSERT_NE(world.Active(FRIENDS), nullptr);
    EXPECT_TRUE(log.Has("name-> Ann"));
    EXPECT_TRUE(log.Has("image_url: " + good));

    // The friend without a picture ends the listing: its entry is dropped, the later one never made.
    for (int n = 1; n <= 4; ++n) EXPECT_NE(Entry(n), nullptr) << n;
    EXPECT_EQ(Entry(5), nullptr);
    EXPECT_EQ(world.Get<Velmor::slot_Friend>(std::string(GRID) + "/Friend6"), nullptr);
    EXPECT_EQ(world.LabelText(std::string(GRID) + "/Friend1/Label_name"), "Ann");
    EXPECT_EQ(world.LabelText(std::string(GRID) + "/Friend4/Label_name"), "Dan");
    EXPECT_EQ(world.Active(std::string(GRID) + "/Friend1/char"), nullptr) << "the character sprite is hidden";

    // Waits for the log lines as well as the request counts: the server counting a request does
    // not mean that the entry has handled the answer yet.
    ASSERT_TRUE(world.RunUntil([&] {
        return Entry(1)->pictureShown && http.RequestsFor("broken.png") == 1 && http.RequestsFor("missing.png") == 1 &&
               log.Has("slot_Friend: picture from " + broken + " is not an image") &&
               log.Contains("slot_Friend: picture not downloaded from " + missing);
    }));
    EXPECT_TRUE(world.Must<Engine::UITexture>(std::string(GRID) + "/Friend1/picframe/pic").HasTexture());
    // Three different failures end the same way: data that is not an image, a download that fails,
    // and an address that is never requested.
    for (int n : {2, 3, 4}) {
        EXPECT_FALSE(world.Must<Engine::UITexture>(std::string(GRID) + "/Friend" + std::to_string(n) + "/picframe/pic").HasTexture()) << n;
        EXPECT_FALSE(Entry(n)->pictureShown) << n;
    }
    // A local file is never read for a friend.
    EXPECT_TRUE(log.Has("slot_Friend: picture address refused: \"" + local + "\""));
    // One request each for Ann, Ben and Cat. Dan's address is refused, Eve has none, and Fay comes
    // after the entry that ended the listing.
    EXPECT_EQ(http.Requests(), 3);

    world.Click("Panel_friend/Contents/Btn_exit");
    EXPECT_FALSE(world.Exists(FRIENDS));
}

TEST_F(FriendScreens, ClosingBeforeThePicturesArriveDropsThem) {
    const std::string good = pictures.Url("good.png");
    Pictures::SetFriends({Pictures::Friend("1", "Ann", &good), Pictures::Friend("2", "Ben", &good)});
    world.Click("Panel_MainUI/Contents/Bottom/Btns/Btn_Friend");
    // Closes the panel without waiting for the pictures, so that answers can arrive after their
    // entries are gone.
    world.Click("Panel_friend/Contents/Btn_exit", 1);
    EXPECT_FALSE(world.Exists(FRIENDS));
    // The downloads finish with no entry left to take them.
    world.RunUntil([&] { return http.Requests() == 2; }, 500);
    // Extra frames give late answers a chance to be delivered; they must neither touch a destroyed
    // entry nor bring the panel back.
    world.engine.Frames(5);
    EXPECT_FALSE(world.Exists(FRIENDS));
}

namespace {

class SettingScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.ready);
        prefs = folder.Path() / "prefs.json";
        // Has to come before LoadGameConfig, so that the options are read from and written to this
        // test's own file.
        Engine::PlayerPrefs::SetPath(prefs.string());
        Velmor::AuthManager::Instance().LoadGameConfig();
        world.SignedIn();
        // Records each command instead of starting a browser, and reports success to the caller.
        Engine::WebBrowser::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    // The launcher is global and holds a pointer to this fixture, so it must be removed before the
    // fixture is destroyed.
    void TearDown() override { Engine::WebBrowser::SetLauncher(nullptr); }

    void Open() {
        world.Click("Panel_Topbar/Top/Btn_Settings");
        ASSERT_NE(world.Active("Panel_Options"), nullptr);
    }
    // In each pair, toggle 1 means on and toggle 2 means off, so "Sound/2" is true when the sound
    // is muted.
    bool On(const std::string& toggle) { return world.Must<Engine::UIToggle>("Panel_Options/Contents/" + toggle).value(); }
    // The saved value of a key as the preference file holds it.
    int Saved(const char* key) const {
        // With an error code the parser reports bad input instead of throwing, so a missing or
        // empty file also ends in -1.
        boost::system::error_code ec;
        const auto v = boost::json::parse(FriendPictureHost::ReadAll(prefs), ec);
        if (ec || !v.is_object()) return -1;
        // Accepts the key at the top level or one object down, whatever that object is called:
        // {"K": 1} and {"x": {"K": 1}} both give 1 for K. Values that are not integers are passed
        // over.
        for (const auto& [k, value] : v.as_object()) {
            if (k == key && value.is_int64()) return static_cast<int>(value.as_int64());
            if (value.is_object())
                if (const auto* inner = value.as_object().if_contains(key); inner != nullptr && inner->is_int64())
                    return static_cast<int>(inner->as_int64());
        }
        // Differs from both stored values, 0 for off and 1 for on, so an unsaved option cannot be
        // mistaken for one switched off.
        return -1;
    }
    // Reads the options again from the preference file, as a new run would.
    void Reload() {
        // The path goes to another file and back so that the values come from disk and not from
        // what was already in memory. LoadGameConfig then applies them, including the volume.
        Engine::PlayerPrefs::SetPath((folder.Path() / "other.json").string());
        Engine::PlayerPrefs::SetPath(prefs.string());
        Velmor::AuthManager::Instance().LoadGameConfig();
    }

    ScreenTestWorld world;
    TempFolder folder;
    std::filesystem::path prefs;
    std::vector<std::vector<std::string>> launched;
};

}  // namespace

TEST_F(SettingScreens, OptionsAreSavedAtOnceAndShownAgain) {
    // The listener's volume is global and may still be 0 from an earlier test.
    Engine::AudioListener::SetVolume(1.0f);
    Open();
    EXPECT_TRUE(On("Sound/1"));
    EXPECT_FALSE(On("Sound/2"));
    EXPECT_TRUE(On("Noti/1"));
    // The file already holds 1 before a toggle is touched; a key not stored by then would give -1
    // here.
    EXPECT_EQ(Saved("OPTION_SOUND"), 1) << "showing the options saves nothing new";

    world.Must<Engine::UIToggle>("Panel_Options/Contents/Sound/2").Set(true);
    EXPECT_FALSE(On("Sound/1")) << "the pair is one group";
    EXPECT_EQ(Saved("OPTION_SOUND"), 0);
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f) << "muted at once";
    world.Must<Engine::UIToggle>("Panel_Options/Contents/Noti/2").Set(true);
    EXPECT_EQ(Saved("OPTION_PUSHNOTI"), 0);
    // Changing the notifications must leave the sound muted: the two options are independent.
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);

    world.Click("Panel_Options/Contents/Btn_exit");
    EXPECT_FALSE(world.Exists("Panel_Options"));
    // Raised by hand so that the 0 expected after Reload can only come from the saved option.
    Engine::AudioListener::SetVolume(1.0f);
    Reload();
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f) << "a saved 'off' mutes when the options load";
    Open();
    EXPECT_FALSE(On("Sound/1"));
    EXPECT_TRUE(On("Sound/2"));
    EXPECT_TRUE(On("Noti/2"));

    world.Must<Engine::UIToggle>("Panel_Options/Contents/Sound/1").Set(true);
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);
    EXPECT_EQ(Saved("OPTION_SOUND"), 1);
    // Turning the sound back on must not reset the notification choice saved earlier.
    EXPECT_EQ(Saved("OPTION_PUSHNOTI"), 0);
}

TEST_F(SettingScreens, PrivacyPolicyOpensOnlyWebAddresses) {
    Open();
    world.Click("Panel_Options/Contents/Btn_PrivacyPolicy");
    // An ASSERT, since reading launched[0] from an empty list would be undefined.
    ASSERT_EQ(launched.size(), 1u);
    // The program and the address are separate arguments, so no command line has to be quoted.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", Velmor::SettingUI::DEFAULT_PRIVACY_POLICY_URL}));

    auto& panel = world.Must<Velmor::Panel_SettingUI>("Panel_Options");
    Engine::LogCapture log;
    panel.SetPrivacyPolicyUrl("file:///etc/passwd");
    world.Click("Panel_Options/Contents/Btn_PrivacyPolicy");
    // Still the one launch from the first click; the refused address adds none.
    EXPECT_EQ(launched.size(), 1u) << "nothing is started for a local file";
    EXPECT_TRUE(log.Has("WebBrowser: refused to open \"file:///etc/passwd\" (only http and https addresses are opened)"));
}

// The scheme may be in either case, and a port or a bracketed IPv6 host is accepted. Refused are
// other schemes, an empty host, spaces and line breaks, bytes outside ASCII, an "@" before the
// host, and text in front of the scheme, such as a hyphen that a program could read as an option.
TEST(WebBrowser, OnlyPlainWebAddressesAreAccepted) {
    for (const char* ok : {"http://127.0.0.1/x", "https://velmor.example/privacy", "HTTPS://Velmor.example/p?a=1#top",
                           "http://[::1]:8080/"})
        EXPECT_TRUE(Engine::WebBrowser::IsWebAddress(ok)) << ok;
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://host/", "https://", "https:///path",
                            "http://host/a b", "http://host/\n", " https://host/", "-https://host", "https://@host",
                            "https://host/\xC3\xA4", "velmor.example/privacy"})
        EXPECT_FALSE(Engine::WebBrowser::IsWebAddress(bad)) << bad;
}

TEST(WebBrowser, SpawnStartsAProgramFromItsArgumentVector) {
    // The argument is passed as one word: nothing of it is read by a shell.
    EXPECT_TRUE(Engine::WebBrowser::Spawn({"true", "https://host/; touch /nonexistent"}));
    Engine::LogCapture log;
    // A program that cannot be started must be reported to the caller, as must an empty vector,
    // which names no program at all.
    EXPECT_FALSE(Engine::WebBrowser::Spawn({"/nonexistent/velmor-browser"}));
    EXPECT_FALSE(Engine::WebBrowser::Spawn({}));
}

TEST(SimpleSettings, SoundButtonSetsTheListenerWithoutSaving) {
    Engine::TestEngine engine;
    // Starts without saved keys, so the HasKey check at the end shows that BTN_Sound itself wrote
    // nothing.
    Engine::PlayerPrefs::DeleteAll();
    // The component stands alone on an object without child widgets, so BTN_Sound has to work
    // without any toggles.
    auto* panel = Engine::GameObject::Create("Panel_Options")->AddComponent<Velmor::SettingUI>();
    Engine::LogCapture log;
    panel->BTN_Sound(false);
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);
    EXPECT_TRUE(log.Has("Sound On False"));
    panel->BTN_Sound(true);
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("OPTION_SOUND"));
}
