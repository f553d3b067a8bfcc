// The in-game HUD and its player panels: which corner shows which player for two, three and four
// players, the counting of money, the notices, the message line, the held card and bankruptcy.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ScreenTestWorld.h"
#include "data/SoundManager.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UIRoot.h"
#include "game/GameManager.h"
#include "model/Info/Player.h"
#include "net/PlayerData.h"
#include "net/records/BctOrderList.h"
#include "rules/Util.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "ui/UINotiManager.h"
#include "ui/screens/hud/Panel_IngameUI.h"
#include "ui/screens/hud/UserHud.h"

using namespace VelmorTest;

namespace {
const std::string ME = "01234567890";
const std::string HUD = "Panel_IngameUI";
const char* const NAMES[4] = {"Ann", "Bo", "Cy", "Di"};

class HudPanels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.ready) << "bundles not loaded from " << BuiltBundleFolder();
        world.SignedIn(ME);
        game = Velmor::GameManager::Instance();
        noti = Velmor::UINotiManager::Instance();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(noti, nullptr);
    }
    // Seats 0 .. n-1, the local player in seat `mySeat`; the HUD opened and the ordering started.
    void Start(int players, int mySeat, const std::vector<std::string>& characters = {}) {
        game->Maxium = players;
        for (int seat = 0; seat < players; ++seat) {
            Velmor::PlayerData p;
            p.ID = seat == mySeat ? ME : "uid" + std::to_string(seat);
            p.Nickname = NAMES[seat];
            p.Position = seat;
            p.Marble = 1000 * (seat + 1);
            p.Total = p.Marble + 500;
            p.CharID = static_cast<std::size_t>(seat) < characters.size() ? characters[static_cast<std::size_t>(seat)] : "Tiki001";
            game->SetUserData(p, p.ID);
        }
        Velmor::UIManager::Instance()->ShowUI_PanelIngameUI();
        world.engine.Frame();
        noti->Raise(Velmor::UIEvent::OrderingStart());
        Seconds(0.6 * players + 0.2);
    }
    void Seconds(double s) { world.engine.Frames(static_cast<int>(s / Engine::TestEngine::DEFAULT_DT + 0.5)); }
    std::string NameAt(const std::string& corner) const {
        const std::string path = HUD + "/User_Info/" + corner;
        return world.Active(path) != nullptr ? world.LabelText(path + "/Contents/label_name") : std::string("-");
    }
    Velmor::Panel_IngameUI& Hud() const { return world.Must<Velmor::Panel_IngameUI>(HUD); }
    void SetActive(const std::string& path, bool on) const {
        Engine::GameObject* o = world.root->Find(path);
        ASSERT_NE(o, nullptr) << path;
        o->SetActive(on);
    }

    ScreenTestWorld world;
    Velmor::GameManager* game = nullptr;
    Velmor::UINotiManager* noti = nullptr;
};

TEST_F(HudPanels, CornersFollowTheSeatsFromTheLocalPlayer) {
    struct Case {
        int players, mySeat;
        const char* bottomRight;
        const char* topLeft;
        const char* topRight;
        const char* bottomLeft;
    };
    // The local player bottom right; with four the next seat top left, then top right, then
    // bottom left; with two the opponent diagonally opposite; with three the next seat bottom left, then top left.
    const Case cases[] = {{4, 1, "Bo", "Cy", "Di", "Ann"}, {2, 0, "Ann", "Bo", "-", "-"}, {3, 2, "Cy", "Bo", "-", "Ann"}};
    for (const Case& c : cases) {
        Start(c.players, c.mySeat);
        EXPECT_EQ(NameAt("BottomRight"), c.bottomRight) << c.players;
        EXPECT_EQ(NameAt("TopLeft"), c.topLeft) << c.players;
        EXPECT_EQ(NameAt("TopRight"), c.topRight) << c.players;
        EXPECT_EQ(NameAt("BottomLeft"), c.bottomLeft) << c.players;
        EXPECT_EQ(Hud().UserObjectPosition.at(ME), 3) << c.players;  // the near right board corner
        EXPECT_EQ(game->UserObjectPosition, Hud().UserObjectPosition) << c.players;
        EXPECT_NE(world.Active(HUD + "/PlayOrderPopup"), nullptr);
        EXPECT_NE(world.Active(HUD + "/Roll"), nullptr);
        Velmor::UIManager::Instance()->HideUI_PanelIngameUI(true);
        world.engine.Frame();
        game->ClearUserData();
    }
}

TEST_F(HudPanels, OrderListReseatsInTurnOrderAndReportsOrderComplete) {
    Start(4, 0);
    // Turn order: uid2, me, uid3, uid1.
    Velmor::BctOrderList list(boost::json::parse(R"({"cmd":"bct_order_list"})"));
    list.order = {Velmor::BctOrderList::Order{0, "uid2"}, Velmor::BctOrderList::Order{1, ME},
                  Velmor::BctOrderList::Order{2, "uid3"}, Velmor::BctOrderList::Order{3, "uid1"}};
    noti->Raise(Velmor::UIEvent::SortOrderListRefresh(list));
    Seconds(2.5);
    EXPECT_EQ(NameAt("BottomRight"), "Ann");
    EXPECT_EQ(NameAt("TopLeft"), "Di");
    EXPECT_EQ(NameAt("TopRight"), "Bo");
    EXPECT_EQ(NameAt("BottomLeft"), "Cy");
    // Each panel shows its new player's money and assets before any player update.
    EXPECT_EQ(world.LabelText(HUD + "/User_Info/TopLeft/Contents/Label_money"), "4,000");
    EXPECT_EQ(world.LabelText(HUD + "/User_Info/TopLeft/Contents/Label_assets"), "4,500");
    EXPECT_EQ(world.LabelText(HUD + "/User_Info/BottomLeft/Contents/Label_money"), "3,000");
    EXPECT_EQ(world.Must<Engine::UISprite>(HUD + "/User_Info/BottomRight/Contents/sprite_rank").spriteName(), "ui_chara_no2");
    EXPECT_EQ(world.Must<Engine::UISprite>(HUD + "/User_Info/BottomLeft/Contents/sprite_rank").spriteName(), "ui_chara_no1");
    EXPECT_EQ(world.transport.LastSent(), R"({"cmd":"noti_action_end","EAction":"606"})");
}

// Each panel seated anew by the turn order shows its new player whole: the name, the seat's frame
// and name plate, and the portrait of that player's character in that player's colour.
TEST_F(HudPanels, PortraitsFramesAndNamesFollowTheReseat) {
    Start(4, 0, {"Dodo001", "Tiki001", "Nina001", "Boing001"});
    struct Look {
        std::string frame, plate, portrait;
    };
    const char* const corners[4] = {"BottomRight", "TopLeft", "TopRight", "BottomLeft"};
    auto look = [&](const std::string& corner) {
        const std::string c = HUD + "/User_Info/" + corner + "/Contents/";
        Engine::GameObject* anchor = world.root->Find(c + "Char/char_3d");
        EXPECT_NE(anchor, nullptr);
        std::vector<std::string> portraits;
        if (anchor != nullptr)
            for (Engine::Transform* child : anchor->transform()->children()) portraits.push_back(child->gameObject()->name());
        EXPECT_EQ(portraits.size(), 1u) << corner << ": one portrait";
        return Look{world.Must<Engine::UISprite>(c + "sprite_color").spriteName(),
                    world.Must<Engine::UISprite>(c + "sprite_nameback").spriteName(),
                    portraits.empty() ? std::string() : portraits.front()};
    };
    // Seated by seat first: what each player looks like.
    std::map<std::string, Look> byName;
    for (const char* corner : corners) byName[NameAt(corner)] = look(corner);
    ASSERT_EQ(byName.size(), 4u);
    for (const auto& [name, l] : byName) EXPECT_FALSE(l.portrait.empty()) << name;

    Velmor::BctOrderList list(boost::json::parse(R"({"cmd":"bct_order_list"})"));
    // Turn order uid2, me, uid3, uid1: three of the four corners get another player.
    list.order = {Velmor::BctOrderList::Order{0, "uid2"}, Velmor::BctOrderList::Order{1, ME},
                  Velmor::BctOrderList::Order{2, "uid3"}, Velmor::BctOrderList::Order{3, "uid1"}};
    noti->Raise(Velmor::UIEvent::SortOrderListRefresh(list));
    Seconds(2.6);
    EXPECT_EQ(NameAt("BottomRight"), "Ann");
    EXPECT_EQ(NameAt("TopLeft"), "Di");
    EXPECT_EQ(NameAt("TopRight"), "Bo");
    for (const char* corner : corners) {
        SCOPED_TRACE(corner);
        const std::string name = NameAt(corner);
        ASSERT_EQ(byName.count(name), 1u) << name;
        const Look now = look(corner);
        EXPECT_EQ(now.frame, byName[name].frame);
        EXPECT_EQ(now.plate, byName[name].plate);
        EXPECT_EQ(now.portrait, byName[name].portrait);
    }
}

TEST_F(HudPanels, MoneyCountsInTwentyStepsAndSmallChangesJump) {
    Start(2, 0);
    const std::string money = HUD + "/User_Info/BottomRight/Contents/Label_money";
    Velmor::Info::Player info;
    info.id = ME;
    info.marble = 1000;
    info.Total = 1000;
    noti->Raise(Velmor::UIEvent::ReceivePlayerInfo(info));  // as the seat showed it: no count
    Seconds(0.7);
    EXPECT_EQ(world.LabelText(money), "1,000");
    info.marble = 3000;
    noti->Raise(Velmor::UIEvent::ReceivePlayerInfo(info));
    EXPECT_EQ(world.LabelText(money), "1,100");
    Seconds(0.1);
    const std::string mid = world.LabelText(money);
    EXPECT_NE(mid, "1,100");
    EXPECT_NE(mid, "3,000");
    Seconds(0.6);
    EXPECT_EQ(world.LabelText(money), "3,000");
    info.marble = 3015;
    noti->Raise(Velmor::UIEvent::ReceivePlayerInfo(info));
    EXPECT_EQ(world.LabelText(money), "3,015");
    info.marble = 15;
    noti->Raise(Velmor::UIEvent::ReceivePlayerInfo(info));
    Seconds(0.7);
    EXPECT_EQ(world.LabelText(money), "15");
}

// Two updates close together: the later amount is the one left, whether it counts or jumps.
TEST_F(HudPanels, TheLaterOfTwoCloseMoneyUpdatesIsTheOneLeft) {
    Start(2, 0);
    const std::string money = HUD + "/User_Info/BottomRight/Contents/Label_money";
    Velmor::Info::Player info;
    info.id = ME;
    info.marble = 1000;
    info.Total = 1000;
    noti->Raise(Velmor::UIEvent::ReceivePlayerInfo(info));
    Seconds(0.7);
    // The second amount: a change too small to count from what the label shows mid-count (it
    // jumps), or one that counts.
    const std::int64_t nudges[] = {5, -3000, 2000};
    for (const std::int64_t nudge : nudges) {
        SCOPED_TRACE(nudge);
        info.marble = 9000;
        noti->Raise(Velmor::UIEvent::ReceivePlayerInfo(info));
        Seconds(0.05);
        std::string shown = world.LabelText(money);
        shown.erase(std::remove(shown.begin(), shown.end(), ','), shown.end());
        ASSERT_FALSE(shown.empty());
        const std::int64_t later = std::stoll(shown) + nudge;
        ASSERT_NE(later, 9000);
        info.marble = later;
        noti->Raise(Velmor::UIEvent::ReceivePlayerInfo(info));
        Seconds(1.0);
        EXPECT_EQ(world.LabelText(money), Velmor::Common::Util::ConvertDollar(later));
        info.marble = 1000;
        noti->Raise(Velmor::UIEvent::ReceivePlayerInfo(info));
        Seconds(1.0);
    }
}

TEST_F(HudPanels, TheRollButtonComesWithTheTurnPictureAndTheCharactersVoice) {
    Start(2, 0);
    Velmor::SoundManager* sound = Velmor::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // The signed-in account's character is Tiki.
    const auto voice = sound->mSoundDic.find("Voice_Tiki");
    ASSERT_NE(voice, sound->mSoundDic.end());
    const auto playing = [&] {
        int n = 0;
        for (const auto& [key, source] : sound->mAudiosources)
            if (source.Get() != nullptr && source->clip() == voice->second && source->isPlaying()) ++n;
        return n;
    };
    ASSERT_EQ(playing(), 0);
    SetActive(HUD + "/Roll", false);
    noti->Raise(Velmor::UIEvent::ShowDice(true));
    world.engine.Frame();
    EXPECT_EQ(playing(), 1);
    EXPECT_NE(world.Active(HUD + "/Sprite_myturn"), nullptr);
    EXPECT_EQ(world.Active(HUD + "/Roll"), nullptr);
    Seconds(1.1);
    EXPECT_NE(world.Active(HUD + "/Roll"), nullptr);

    // A double hides the button and shows the double picture, without the voice.
    Seconds(1.0);
    const int before = playing();
    noti->Raise(Velmor::UIEvent::ShowDice(false, true));
    world.engine.Frame();
    EXPECT_EQ(world.Active(HUD + "/Roll"), nullptr);
    EXPECT_NE(world.Active(HUD + "/Sprite_double"), nullptr);
    EXPECT_EQ(playing(), before);
}

TEST_F(HudPanels, NoticesMessagesCardsAndBankruptcy) {
    Start(2, 0);
    int called = 0;
    noti->Raise(Velmor::UIEvent::ImageNotice(Velmor::eImageNotice::Olympic, [&] { ++called; }));
    world.engine.Frame();
    EXPECT_NE(world.Active(HUD + "/Sprite_olympic"), nullptr);
    Seconds(1.3);
    EXPECT_EQ(called, 0);
    Seconds(0.3);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(world.Active(HUD + "/Sprite_olympic"), nullptr);

    noti->Raise(Velmor::UIEvent::InGameUIMessage("Building", 3.0f));
    EXPECT_EQ(world.LabelText(HUD + "/Noti/Label"), "Building");
    Seconds(2.8);
    EXPECT_NE(world.Active(HUD + "/Noti"), nullptr);
    Seconds(0.3);
    EXPECT_EQ(world.Active(HUD + "/Noti"), nullptr);
    noti->Raise(Velmor::UIEvent::InGameUIMessage("Again", 3.0f));
    Seconds(1.0);
    noti->Raise(Velmor::UIEvent::InGameUIMessage(false));
    noti->Raise(Velmor::UIEvent::InGameUIMessage(true, "Stays"));
    Seconds(3.0);
    EXPECT_NE(world.Active(HUD + "/Noti"), nullptr);  // the earlier hiding was cancelled

    const std::string card = HUD + "/User_Info/TopLeft/Contents/Card";
    noti->Raise(Velmor::UIEvent::ChangeCard("uid1", Velmor::CardCode::Escape));
    ASSERT_NE(world.Active(card), nullptr);
    EXPECT_EQ(world.Must<Engine::UISprite>(card).spriteName(), "card_s_Escape");
    noti->Raise(Velmor::UIEvent::ChangeCard("uid1", Velmor::CardCode::EMPTY));
    EXPECT_EQ(world.Active(card), nullptr);

    noti->Raise(Velmor::UIEvent::TurnChangeRefresh("uid1"));
    EXPECT_NE(world.Active(HUD + "/User_Info/TopLeft/Contents/sprite_highlight"), nullptr);
    EXPECT_EQ(world.Active(HUD + "/User_Info/BottomRight/Contents/sprite_highlight"), nullptr);
    noti->Raise(Velmor::UIEvent::MainStatusText("uid1", "Buying"));
    EXPECT_EQ(world.LabelText(HUD + "/User_Info/TopLeft/Contents/sprite_highlight/Label_turn_message"), "Buying");
    {
        // Every corner's turn bar lies wholly on the screen (a top corner's stood over the top edge).
        const Engine::UIRoot* root = world.root->GetComponent<Engine::UIRoot>();
        ASSERT_NE(root, nullptr);
        const float w = static_cast<float>(Engine::Graphics::ScreenWidth());
        const float h = static_cast<float>(Engine::Graphics::ScreenHeight());
        for (const std::string corner : {"BottomRight", "BottomLeft", "TopLeft", "TopRight"}) {
            Engine::Vector3 c[4];
            world.Must<Engine::UISprite>(HUD + "/User_Info/" + corner + "/Contents/sprite_highlight").WorldCorners(c);
            for (const Engine::Vector3& p : c) {
                const Engine::Vector2 s = root->UIToScreen(p);
                EXPECT_TRUE(s.x >= 0 && s.x <= w && s.y >= 0 && s.y <= h) << corner << " at " << s.x << "," << s.y;
            }
        }
    }

    noti->Raise(Velmor::UIEvent::Bankrupt("uid1"));
    EXPECT_NE(world.Active(HUD + "/User_Info/TopLeft/Contents/sprite_bankrupt"), nullptr);
    {
        // The word stands clear of the portrait's frame, which the 3D portrait is drawn over
        // (measured in English, the longer).
        auto& word = world.Must<Engine::UILabel>(HUD + "/User_Info/TopLeft/Contents/sprite_bankrupt/Label");
        word.SetText("BANKRUPT");
        Engine::Vector3 w[4], f[4];
        word.WorldCorners(w);
        world.Must<Engine::UISprite>(HUD + "/User_Info/TopLeft/Contents/sprite_color").WorldCorners(f);
        EXPECT_GT((w[0].x + w[2].x - word.NaturalSize().x) / 2, f[2].x);   // centred
        EXPECT_LE(word.NaturalSize().x, static_cast<float>(word.width()));
    }
    EXPECT_EQ(world.LabelText(HUD + "/User_Info/TopLeft/Contents/Label_money"), "0");
    EXPECT_EQ(world.Active(HUD + "/User_Info/TopLeft/Contents/sprite_rank"), nullptr);
}

}  // namespace

namespace {

// The board stays the tile picker's: the in-game HUD, and the banners of the three tile picks over
// it, hold no touch target that covers much of the screen (as a full-screen dimmer would), and the
// middle of the board is free. The touch targets found on a grid of screen points are counted by
// the object they hit.
// The status pill marks whose turn it is but is drawn only while it holds a text; the notice
// line stands clear of the exit button.
TEST_F(HudPanels, TheStatusPillIsDrawnOnlyWithATextAndTheNoticeClearsTheExitButton) {
    Start(2, 0);
    const std::string pill = HUD + "/User_Info/TopLeft/Contents/sprite_highlight";
    noti->Raise(Velmor::UIEvent::TurnChangeRefresh("uid1"));
    ASSERT_NE(world.Active(pill), nullptr);
    EXPECT_EQ(world.Must<Engine::UISprite>(pill).finalAlpha(), 0.0f) << "an empty pill is not drawn";
    noti->Raise(Velmor::UIEvent::MainStatusText("uid1", "Buying"));
    EXPECT_EQ(world.Must<Engine::UISprite>(pill).finalAlpha(), 1.0f);
    noti->Raise(Velmor::UIEvent::MainStatusText("uid1", ""));
    EXPECT_EQ(world.Must<Engine::UISprite>(pill).finalAlpha(), 0.0f) << "a cleared pill is not drawn";

    noti->Raise(Velmor::UIEvent::InGameUIMessage("Building", 3.0f));
    Engine::Vector3 line[4];
    Engine::Vector3 exit[4];
    world.Must<Engine::UISprite>(HUD + "/Noti").WorldCorners(line);
    world.Must<Engine::UISprite>(HUD + "/Exit/Btn_Exit").WorldCorners(exit);
    // Corners run bottom-left, top-left, top-right, bottom-right: the line's top is below the
    // button's bottom.
    EXPECT_LT(line[1].y, exit[0].y);
}

TEST_F(HudPanels, TheHudAndThePickBannersLeaveTheBoardToTheTilePicker) {
    Start(4, 0);
    Velmor::UIManager* ui = Velmor::UIManager::Instance();
    ui->ShowUI_PanelWorldTourSelectLand(std::make_shared<Velmor::UIData>());
    ui->ShowUI_PanelOlympicSelectLand(std::make_shared<Velmor::UIOlympicsInfoData>());
    ui->ShowUI_PanelAuctionSelectLand(std::make_shared<Velmor::UIData>());
    world.engine.Frame();
    ASSERT_NE(world.Active(HUD + "/Panel_Ingame_world_tour"), nullptr);
    Engine::UIRoot* root = world.root->GetComponent<Engine::UIRoot>();
    ASSERT_NE(root, nullptr);
    const Engine::Vector2 size{static_cast<float>(Engine::Graphics::ScreenWidth()), static_cast<float>(Engine::Graphics::ScreenHeight())};
    ASSERT_GT(size.x * size.y, 0.0f);
    std::map<Engine::GameObject*, int> hits;
    int points = 0;
    for (float y = 10.0f; y < size.y; y += 20.0f)
        for (float x = 10.0f; x < size.x; x += 20.0f, ++points)
            if (Engine::GameObject* o = root->Raycast({x, y})) ++hits[o];
    int widest = 0;
    std::string widestName;
    for (const auto& [object, count] : hits)
        if (count > widest) widest = count, widestName = object->name();
    EXPECT_LT(widest * 8, points) << widestName << " takes " << widest << " of " << points << " points";
    EXPECT_EQ(root->Raycast({size.x / 2.0f, size.y / 2.0f}), nullptr);
    // The check sees a full-screen target when one is there: the loading panel's dimmer.
    ui->ShowUI_PanelLoading(std::make_shared<Velmor::UICommonData>());
    world.engine.Frame();
    EXPECT_NE(root->Raycast({size.x / 2.0f, size.y / 2.0f}), nullptr);
}

}  // namespace
