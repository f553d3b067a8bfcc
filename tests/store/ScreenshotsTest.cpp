// The store, character, friend and settings panels painted headless by the software renderer and
// checked for real content: many colours, and text pixels where the labels are.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "FriendPictureHost.h"
#include "StoreTestWorld.h"
#include "engine/backend/sdl/SoftwareRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIRoot.h"
#include "ui/screens/social/slot_Friend.h"

using namespace VelmorTest;

namespace {

// Installs the software renderer as the global graphics device for as long as this object lives.
// The destructor body runs before the member is freed, so Graphics never keeps a pointer to a
// deleted device.
struct Renderer {
    Renderer() : software(std::make_unique<Engine::SoftwareRenderer>(1280, 720)) {
        Engine::Graphics::SetDevice(software.get());
    }
    ~Renderer() { Engine::Graphics::SetDevice(nullptr); }
    std::unique_ptr<Engine::SoftwareRenderer> software;
};

class Screenshots : public ::testing::Test {
protected:
    // Rendering and world are checked first, as ASSERT ends SetUp and gtest then skips the test
    // body. CharacterPanel later finds its grid entries by the identifiers listed here, so a
    // change to them must be made there too.
    void SetUp() override {
        ASSERT_TRUE(renderer.software->IsValid());
        ASSERT_TRUE(world.ready);
        AccountState a;
        a.characters = {{"Dodo001", 1}, {"Tiki001", 3}, {"Nina001", 2}, {"Pepe001", 1}, {"Rex001", 1}};
        SignInWith(world, a);
        world.engine.Advance(1.1);
    }

    // Runs a few frames so that the last click shows, saves the screen as a PNG and loads that
    // file back, so the checks read what was really written. The name becomes part of the file
    // name: two shots with the same name would overwrite each other.
    Engine::PixelImage Shoot(const std::string& name) {
        world.engine.Frames(3);
        const char* build = std::getenv("VELMOR_BUILD_DIR");
        const std::string path = std::string(build != nullptr ? build : ".") + "/test_store_" + name + ".png";
        EXPECT_TRUE(Engine::Graphics::Screenshot(path)) << path;
        return Engine::SoftwareRenderer::LoadImage(path);
    }

    // Distinct colours (to 4 bits a channel) over the whole picture.
    static std::size_t Colours(const Engine::PixelImage& image) {
        // Every second pixel in both directions is enough for a count, at a quarter of the work.
        std::set<int> seen;
        for (int y = 0; y < image.height; y += 2)
            for (int x = 0; x < image.width; x += 2) {
                const auto c = image.At(x, y);
                // Packs the top four bits of each channel into one 12-bit key: (255, 128, 16)
                // gives 15, 8 and 1, so 0xF81. Shades that differ only in the low bits count once.
                seen.insert((c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4));
            }
        return seen.size();
    }

    // The defaults stand for a label that was not found: -1 fails the minimum in ExpectContent, so
    // a missing label cannot pass as painted.
    struct Ink {
        int text = -1;    // pixels of the label's own colour inside its rectangle: its glyphs
        int area = 0;     // pixels of the rectangle
    };
    // Counts over the label's rectangle, taken as centred on its position. That position is
    // converted to screen coordinates, while width and height are used as pixels without scaling.
    Ink TextPixels(const Engine::PixelImage& image, const std::string& path) const {
        auto* label = world.Get<Engine::UILabel>(path);
        auto* root = world.root->GetComponent<Engine::UIRoot>();
        if (label == nullptr || root == nullptr) return {};
        const Engine::Vector2 centre = root->UIToScreen(label->transform()->position());
        const Engine::Color c = label->color();
        Ink ink{0, 0};
        for (int y = static_cast<int>(centre.y) - label->height() / 2; y < static_cast<int>(centre.y) + label->height() / 2; ++y)
            for (int x = static_cast<int>(centre.x) - label->width() / 2; x < static_cast<int>(centre.x) + label->width() / 2; ++x) {
                const auto p = image.At(x, y);
                ++ink.area;
                // The label's colour runs from 0 to 1 and the pixel's from 0 to 255. A channel of
                // 0.5 becomes 127.5, so pixel values 88 to 167 match; the wide margin also takes
                // in part of the blended glyph edges.
                if (std::abs(p.r - c.r * 255) < 40 && std::abs(p.g - c.g * 255) < 40 && std::abs(p.b - c.b * 255) < 40) ++ink.text;
            }
        return ink;
    }

    // Each label painted: glyph pixels, and background between them (a rectangle filled with the
    // label's colour is a box drawn over it or under a missing background, not text).
    void ExpectContent(const Engine::PixelImage& image, const std::vector<std::string>& labels) {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_EQ(image.width, 1280);
        ASSERT_EQ(image.height, 720);
        EXPECT_GT(Colours(image), 40u);
        for (const std::string& l : labels) {
            EXPECT_FALSE(world.LabelText(l).empty()) << l;
            const Ink ink = TextPixels(image, l);
            EXPECT_GT(ink.text, 60) << l;
            // For a label of 100 by 20 the area is 2000, so between 61 and 999 pixels must have
            // the text colour.
            EXPECT_LT(ink.text, ink.area / 2) << l;
        }
    }

    // The most frequent opaque colour of a picture (to 4 bits a channel).
    static Engine::Color32 CommonestColour(const Engine::PixelImage& image) {
        // Each 12-bit key maps to its pixel count and the first full colour seen for it, so the
        // result is a colour that really occurs in the picture and not a rounded one.
        std::map<int, std::pair<int, Engine::Color32>> seen;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const auto c = image.At(x, y);
                // Transparent surroundings are left out, since they could otherwise outnumber the
                // picture itself.
                if (c.a < 250) continue;
                auto& [count, colour] = seen[(c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4)];
                if (count++ == 0) colour = c;
            }
        Engine::Color32 best{};
        int most = 0;
        for (const auto& [key, entry] : seen)
            if (entry.first > most) {
                // The strict comparison lets the lowest key win a tie. A picture without opaque
                // pixels returns the default colour.
                most = entry.first;
                best = entry.second;
            }
        return best;
    }

    // The share of the pixels of a widget's rectangle on the screen that are near `colour`.
    double ShareOf(const Engine::PixelImage& image, const std::string& path, Engine::Color32 colour) const {
        // Returns a fraction from 0 to 1, or -1 when the widget is missing, has no screen centre
        // or covers no pixels.
        auto* widget = world.Get<Engine::UIWidget>(path);
        Engine::Vector2 centre;
        if (widget == nullptr || !Engine::UIRoot::ScreenCenter(widget->gameObject(), centre)) return -1.0;
        int near = 0, all = 0;
        for (int y = static_cast<int>(centre.y) - widget->height() / 2; y < static_cast<int>(centre.y) + widget->height() / 2; ++y)
            for (int x = static_cast<int>(centre.x) - widget->width() / 2; x < static_cast<int>(centre.x) + widget->width() / 2; ++x) {
                const auto p = image.At(x, y);
                ++all;
                if (std::abs(p.r - colour.r) < 24 && std::abs(p.g - colour.g) < 24 && std::abs(p.b - colour.b) < 24) ++near;
            }
        return all > 0 ? static_cast<double>(near) / all : -1.0;
    }

    // A touch at the centre of each object reaches that object: nothing covers it and no scroll
    // view clips it away.
    void ExpectTouchable(const std::vector<std::string>& paths) {
        auto* root = world.root->GetComponent<Engine::UIRoot>();
        ASSERT_NE(root, nullptr);
        for (const std::string& path : paths) {
            // A missing or inactive object stops the loop at once, because the steps below need
            // it; a touch that lands elsewhere is only recorded, and the remaining paths are still
            // tried.
            Engine::GameObject* target = world.Active(path);
            ASSERT_NE(target, nullptr) << path;
            Engine::Vector2 centre;
            ASSERT_TRUE(Engine::UIRoot::ScreenCenter(target, centre)) << path;
            EXPECT_EQ(root->Raycast(centre), target) << path << " at " << centre.x << "," << centre.y;
        }
    }

    // Must stay declared before the world: members are built in order and destroyed in reverse, so
    // the device is in place before the world starts and outlives it.
    Renderer renderer;
    ScreenTestWorld world;
};

}  // namespace

TEST_F(Screenshots, StoreCharacterTab) {
    world.Click("Panel_MainUI/Contents/Bottom/Btns/Btn_Shop");
    const auto image = Shoot("store");
    ExpectContent(image, {"Panel_store/Title", "Panel_store/Tab/Character/On/Label",
                          "Panel_store/Character/Scroll View/Grid/Slot1/Label_name",
                          "Panel_store/Character/Scroll View/Grid/Slot1/Sold/Label",
                          "Panel_store/Character/Scroll View/Grid/Slot2/Btn_buy/Label",
                          "Panel_store/Character/Scroll View/Grid/Slot5/Sold/Label"});
    // Raycasts go against the live scene, not the saved picture, so this has to run before the
    // click below changes the tab.
    ExpectTouchable({"Panel_store/Character/Scroll View/Grid/Slot2/Btn_buy",
                     "Panel_store/Character/Scroll View/Grid/Slot4/Btn_buy", "Panel_store/Tab/Coin/Off",
                     "Panel_store/Btn_Exit", "Panel_Topbar/Top/Btn_Settings"});
    world.Click("Panel_store/Tab/Coin/Off");
    ExpectContent(Shoot("store_coins"), {"Panel_store/Coin/Scroll View/Grid/Slot1/Label_amount",
                                         "Panel_store/Coin/Scroll View/Grid/Slot4/Btn_buy/Label"});
    ExpectTouchable({"Panel_store/Coin/Scroll View/Grid/Slot1/Btn_buy", "Panel_store/Coin/Scroll View/Grid/Slot4/Btn_buy"});
}

TEST_F(Screenshots, CharacterPanel) {
    world.Click("Panel_MainUI/Contents/Bottom/Btns/Btn_Character");
    const std::string grid = "Panel_Character/Contents/Inventory/Cardbox/Scroll View/Grid/";
    ExpectContent(Shoot("character"), {"Panel_Character/Contents/Common/Title", "Panel_Character/Contents/Common/Hint",
                                       grid + "Dodo001/Label_name", grid + "Rex001/Label_name"});
    ExpectTouchable({grid + "Dodo001", grid + "Rex001", "Panel_Character/Contents/Common/Btn_Exit"});
}

TEST_F(Screenshots, FriendList) {
    // Pictures from a loopback host: two faces, one broken file, one missing.
    FriendPictureHost pictures;
    // Friend takes the address through a pointer, with null for no picture, so each address needs
    // a named string.
    const std::string good = pictures.Url("good.png");
    const std::string broken = pictures.Url("broken.png");
    const std::string missing = pictures.Url("missing.png");
    // The list is installed before the panel is opened, so that the entries are built from it.
    FriendPictureHost::SetFriends({FriendPictureHost::Friend("1", "Ari Velmor", &good),
                                   FriendPictureHost::Friend("2", "Bora Kim", &broken),
                                   FriendPictureHost::Friend("3", "Chul Park", &missing),
                                   FriendPictureHost::Friend("4", "Dana Lee", &good),
                                   FriendPictureHost::Friend("5", "Eun Choi", &good)});
    world.Click("Panel_MainUI/Contents/Bottom/Btns/Btn_Friend");
    const std::string grid = "Panel_friend/Contents/friends/Scroll View/Grid/";
    // Looks the entry up anew on each call and treats a missing one as not shown, so it can be
    // polled before the grid is filled.
    const auto shown = [&](int n) {
        auto* slot = world.Get<Velmor::slot_Friend>(grid + "Friend" + std::to_string(n));
        return slot != nullptr && slot->pictureShown;
    };
    // Entries 2 and 3 never show a picture, so their requests are counted instead; without that
    // the shot could be taken before those files were even asked for. The counts are compared for
    // equality: a second request would keep the condition from coming true.
    ASSERT_TRUE(world.RunUntil([&] {
        return shown(1) && shown(4) && shown(5) && pictures.http.RequestsFor("broken.png") == 1 &&
               pictures.http.RequestsFor("missing.png") == 1;
    }));
    world.engine.Frames(3);   // the failed downloads are answered to their entries too

    const auto image = Shoot("friends");
    ExpectContent(image, {"Panel_friend/Contents/Title", grid + "Friend1/Label_name", grid + "Friend5/Label_name"});
    ExpectTouchable({"Panel_friend/Contents/Btn_exit"});
    // The face's own colour fills much of the frames whose picture came, none of the others'.
    const Engine::Color32 face = CommonestColour(Engine::SoftwareRenderer::LoadImage(FriendPictureHost::GoodPictureSource().string()));
    for (int n = 1; n <= 5; ++n) {
        const double share = ShareOf(image, grid + "Friend" + std::to_string(n) + "/picframe/pic", face);
        // Entries 2 and 3 were given the broken and the missing file. In a frame of 100 by 100
        // pixels, fewer than 200 may be near the face's colour there, while the others need more
        // than 3000.
        if (n == 2 || n == 3)
            EXPECT_LT(share, 0.02) << "friend " << n << " keeps an empty frame";
        else
            EXPECT_GT(share, 0.3) << "friend " << n << "'s picture is drawn in its frame";
    }
}

TEST_F(Screenshots, Settings) {
    world.Click("Panel_Topbar/Top/Btn_Settings");
    ExpectContent(Shoot("settings"), {"Panel_Options/Contents/Title/Label", "Panel_Options/Contents/Sound/Caption",
                                      "Panel_Options/Contents/Noti/1/Label", "Panel_Options/Contents/Btn_PrivacyPolicy/Label"});
    ExpectTouchable({"Panel_Options/Contents/Sound/2", "Panel_Options/Contents/Noti/1", "Panel_Options/Contents/Btn_exit"});
}

// The top bar stays open over the store; its settings button brings the settings in front of it.
TEST_F(Screenshots, SettingsOverTheStore) {
    world.Click("Panel_MainUI/Contents/Bottom/Btns/Btn_Shop");
    world.Click("Panel_Topbar/Top/Btn_Settings");
    ExpectContent(Shoot("settings_over_store"), {"Panel_Options/Contents/Title/Label", "Panel_Options/Contents/Sound/Caption",
                                                 "Panel_Options/Contents/Btn_exit/Label"});
    // The store is still open underneath, so these raycasts show that the settings also take the
    // touches and are not merely painted on top.
    ExpectTouchable({"Panel_Options/Contents/Sound/2", "Panel_Options/Contents/Btn_PrivacyPolicy",
                     "Panel_Options/Contents/Btn_exit"});
}
