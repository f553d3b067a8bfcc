// Every in-game panel painted headless at 1280×720 over a mid-game board, in English and in
// Korean, and checked for real content: the HUD's corner cards, and each panel's white card with
// ink on it where it opens, changing the picture there; every caption shown is in the language
// (CaptionCheck).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

#include "CaptionCheck.h"
#include "SoftwareScreen.h"
#include "board/BoardTestWorld.h"
#include "data/TableManager.h"
#include "engine/backend/sdl/SoftwareRenderer.h"
#include "engine/render/Graphics.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "ui/UINotiManager.h"

using namespace Velmor;
using VelmorTest::BoardTestWorld;

namespace {

using Renderer = VelmorTest::SoftwareScreen;

// Pixels within the rectangle whose levels satisfy `keep`.
int Count(const Engine::PixelImage& image, int x0, int y0, int x1, int y1,
          const std::function<bool(const Engine::Color32&)>& keep) {
    // The rectangle is clipped to the picture, so bounds beyond the edge are harmless. The right
    // and bottom bounds are exclusive: 1020 to 1260 by 560 to 710 covers 240 × 150 = 36,000
    // pixels.
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x)
            if (keep(image.At(x, y))) ++n;
    return n;
}
// Near white needs all three channels high; ink needs all three low, with a little more room for
// blue so that dark navy counts. Middle tones such as (128, 128, 128) are neither, so no pixel can
// be both.
bool Light(const Engine::Color32& c) { return c.r >= 235 && c.g >= 235 && c.b >= 235; }
bool Ink(const Engine::Color32& c) { return c.r <= 110 && c.g <= 110 && c.b <= 140; }

// One panel to photograph. The name goes into the file name and the failure trace, and the label's
// path is relative to Panel_IngameUI, which is put in front when the text is checked.
struct Shot {
    const char* name;
    std::function<void(UIManager&)> open;
    // A label of the panel and its text in English and in Korean.
    const char* label;
    const char* en;
    const char* ko;
};

// The test parameter is the language code. The language is global state, so the fixture sets it
// before building the world and puts it back afterwards.
class PanelScreenshot : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Must come before the world is made, so that the screens are built in the tested
        // language.
        TableManager::SetLanguage(GetParam());
        world = std::make_unique<BoardTestWorld>();
        ASSERT_TRUE(renderer.device->IsValid());
        ASSERT_TRUE(world->ready);
        ASSERT_NE(world->MakeBoard(), nullptr);
        // We sit in seat 0 and the opponent "u1" in seat 1. Later steps refer to both: the payment
        // line, the result table and the bankrupt card.
        world->AddPlayer(BoardTestWorld::ME, 0, "Dodo001", "Tile03");
        world->AddPlayer("u1", 1, "Tiki001", "Tile12");
        world->gm->Maxium = 2;
        // The opponent builds on Tile04, so the board is not bare and the takeover and land info
        // panels have a built-up tile to show.
        const std::vector<std::int32_t> three{1, 1, 1, 1, 0, 0, 0};
        world->Tile("Tile04").Build("u1", &three);
        world->engine.Advance(2.0);
        // The menu's panels stay behind (the UI camera stays on).
        for (Engine::Transform* child : world->root->transform()->children())
            if (child->gameObject()->GetComponent<UIBase>() != nullptr) child->gameObject()->SetActive(false);
    }
    // The world goes first, while its language is still set. Restoring the default afterwards
    // keeps a Korean run from leaking into later tests in the same process.
    void TearDown() override {
        world.reset();
        TableManager::SetLanguage(TableManager::DEFAULT_LANGUAGE);
    }

    // Draws a few frames, saves the picture and reads it back, so the checks look at the saved
    // file. The language in the file name keeps the English and Korean pictures from overwriting
    // each other.
    Engine::PixelImage Shoot(const std::string& name) {
        world->engine.Frames(3);
        std::string path;
        EXPECT_TRUE(Renderer::Shoot("test_panel_" + name + "_" + GetParam() + ".png", &path)) << path;
        return Engine::SoftwareRenderer::LoadImage(path);
    }

    // Finds a tile by what it is, so the test does not depend on where the board has its resorts
    // or its jail. It throws when there is none, since the callers use the result directly.
    TileInfo* FirstOf(TileType type) const {
        for (TileInfo* t : world->map->Tiles())
            if (t->TileData.eTileType == type) return t;
        throw std::runtime_error("the board has no tile of that type");
    }
    // Builds the data for an info panel. It works for any record that has a TileID and can be made
    // without arguments; its other fields keep their defaults.
    template <class Record>
    std::shared_ptr<Record> For(const std::string& tile) {
        auto r = std::make_shared<Record>();
        r->TileID = tile;
        return r;
    }

    // The renderer is built before SetUp makes the world and outlives it. The world is held by
    // pointer because it can be built only after the language is set.
    Renderer renderer;
    std::unique_ptr<BoardTestWorld> world;
};

TEST_P(PanelScreenshot, EveryInGamePanelOverAMidGameBoard) {
    const Engine::PixelImage board = Shoot("board");
    // The rectangles below are pixel positions in a picture 1280 wide, so with another size the
    // counts would mean nothing.
    ASSERT_EQ(board.width, 1280);
    UIManager& ui = *UIManager::Instance();
    ui.ShowUI_PanelIngameUI();
    world->engine.Frame();
    UINotiManager::Instance()->Raise(UIEvent::OrderingStart());
    world->engine.Advance(1.5);
    // Kept as the reference for the panels: each later picture is compared with this one, which
    // has the HUD but no panel.
    const Engine::PixelImage hud = Shoot("hud");
    // The local player's panel bottom right and the opponent's top left, white cards with names.
    EXPECT_GT(Count(hud, 1020, 560, 1260, 710, Light), 4000);
    EXPECT_GT(Count(hud, 20, 40, 260, 190, Light), 4000);
    // The name area should be mostly card and lettering. Since no pixel is both light and ink, the
    // two counts can be added without counting one twice.
    EXPECT_GT(Count(hud, 1100, 570, 1250, 640, Ink) + Count(hud, 1100, 570, 1250, 640, Light), 500);
    // The players' nicknames are the test's own.
    const VelmorTest::CaptionCheck captions({"P0", "P1"});
    // Every bad caption becomes a failure of its own, and the test goes on, so one run reports
    // them all.
    for (const std::string& failure : captions.Failures(world->root)) ADD_FAILURE() << "hud: " << failure;

    // A payment's line: a dark pill below the exit button, which stays whole and light.
    world->gm->PaymentLine("u1", BoardTestWorld::ME, 48000);
    world->engine.Advance(0.3);
    const Engine::PixelImage notice = Shoot("notice");
    // The payer is named by nickname and the receiver, being us, as "you"; the amount 48000 is
    // grouped to "48,000".
    EXPECT_EQ(world->LabelText("Panel_IngameUI/Noti/Label"),
              std::string(GetParam()) == "en" ? "P1 paid 48,000 to you" : "P1님이 나에게 48,000 지불");
    // The area has 680 × 50 = 34,000 pixels, so somewhat under half of it must be dark. The exit
    // button's area has 100 × 36 = 3,600, and more than half of that must be light.
    EXPECT_GT(Count(notice, 300, 90, 980, 140, Ink), 15000) << "the line's pill";
    EXPECT_GT(Count(notice, 590, 12, 690, 48, Light), 2000) << "the exit button";
    for (const std::string& failure : captions.Failures(world->root)) ADD_FAILURE() << "notice: " << failure;
    // The reference picture was taken before the line appeared, so the line is put away before the
    // panels are compared with it.
    UINotiManager::Instance()->Raise(UIEvent::InGameUIMessage(false));

    // Each entry builds its panel's data only when it is opened, so a missing tile type fails
    // under that panel's trace. The entries that look up a tile capture the fixture. A new panel
    // also needs its hide call at the end of the loop below.
    const Shot shots[] = {
        {"build", [](UIManager& m) { m.ShowUI_PanelBuyBuilding(std::make_shared<UIBuyBuildingPanelData>("Tile02", 0, std::vector<int>{0, 0, 0, 0})); },
         "Panel_Ingame_build/Contents/Btns/Btn_no/Label", "Cancel", "취소"},
        {"landmark", [](UIManager& m) { m.ShowUI_PanelBuyLandmark(std::make_shared<UIBuyLandmarkPanelData>("Tile04", 4, std::vector<int>{1, 1, 1, 1})); },
         "Panel_Ingame_build_landmark/Contents/Title/Label", "Landmark", "랜드마크"},
        {"takeover", [](UIManager& m) { m.ShowUI_PanelTakeover(std::make_shared<UITakeoverPanelData>("Tile04", 1500000)); },
         "Panel_Ingame_Takeover/Contents/Buttons/Btn_takeover/Label", "Take over", "인수하기"},
        {"escape", [](UIManager& m) { m.ShowUI_PanelEscape(std::make_shared<UIEscapePanelData>(BoardTestWorld::ME, 100000, "2", CardCode::EMPTY)); },
         "Panel_Ingame_escape/Contents/Btns/Btn_Card/Label", "Escape with Card", "카드로 탈출"},
        {"warning", [](UIManager& m) { m.ShowUI_LackOfMarble(std::make_shared<UILackOfMarble>(boost::json::array{true, true, true}, 10, 5000)); },
         "Panel_Ingame_warning/Contents/Steps/Btn_Sell/Label", "Sell", "매각"},
        {"auction", [](UIManager& m) { m.ShowUI_PanelAuction(std::make_shared<UIAuctionPanelData>("Tile05", 100000, 10000)); },
         "Panel_Auction/Contents/Bid/Btn_Giveup/Label", "Give up", "포기"},
        {"card", [](UIManager& m) { m.ShowUI_PanelCardSelect(std::make_shared<UISelectionPopupData>(CardCode::Escape, BoardTestWorld::ME, CardPopupType::Collect)); },
         "Panel_Card_Select/SelectionBtn_Collect/SelectionBtn_Collect_Keep/Label", "Keep", "보관"},
        {"resort", [this](UIManager& m) { m.ShowUI_PanelBuyResort(std::make_shared<UIBuyResortPanelData>(FirstOf(TileType::TileType_VacationSpot)->TileData.ObjectID, std::vector<int>{})); },
         "Panel_Ingame_buy_resort/Contents/Buttons/Btn_buy/Label", "Buy", "구매"},
        {"landinfo", [this](UIManager& m) { m.ShowUI_PanelLandInfo(For<UILandInfoData>("Tile04")); },
         "Panel_Ingame_LandInfo/Contents/Title/Label", "Brinmoor", "브린무어"},
        {"resortinfo", [this](UIManager& m) { m.ShowUI_PanelResortInfo(For<UIResortInfData>(FirstOf(TileType::TileType_VacationSpot)->TileData.ObjectID)); },
         "Panel_Ingame_resort_info/Contents/PriceBox/Label_price_tolls/Caption", "Toll now", "현재 통행료"},
        {"olympicinfo", [this](UIManager& m) { m.ShowUI_PanelOlympicsInfo(For<UIOlympicsInfoData>(FirstOf(TileType::TileType_Olympics)->TileData.ObjectID)); },
         "Panel_Ingame_olympic_info/Contents/Caption", "Hosts the olympics", "올림픽을 개최합니다"},
        {"islandinfo", [this](UIManager& m) { m.ShowUI_PanelDesertIslandInfo(For<UIDesertIslandInfoData>(FirstOf(TileType::TileType_Jail)->TileData.ObjectID)); },
         "Panel_Ingame_desert_island_info/Contents/Caption", "Stranded for up to three turns", "최대 세 턴 동안 갇힙니다"},
        {"worldtourinfo", [this](UIManager& m) { m.ShowUI_PanelWorldTourInfo(For<UIWorldTourInfoData>(FirstOf(TileType::TileType_CruiseTravel)->TileData.ObjectID)); },
         "Panel_Ingame_world_tour_info/Contents/Caption", "Travel to any tile", "원하는 칸으로 여행합니다"},
        {"result", [](UIManager& m) { m.ShowUI_GameResult(std::make_shared<UIGameResultData>(BoardTestWorld::ME, std::vector<Rank>{{0, BoardTestWorld::ME, 2345678}, {1, "u1", 0}})); },
         "Panel_GameResult/Contents/MyResult/back/Caption", "My assets", "내 자산"},
    };
    for (const Shot& shot : shots) {
        // Adds the panel's name to every failure in this pass.
        SCOPED_TRACE(shot.name);
        shot.open(ui);
        world->engine.Advance(1.0);
        const Engine::PixelImage image = Shoot(shot.name);
        // Any language other than "en" is compared with the Korean text, which fits the two values
        // the suite runs with.
        EXPECT_EQ(world->LabelText(std::string("Panel_IngameUI/") + shot.label),
                  std::string(GetParam()) == "en" ? shot.en : shot.ko);
        // The panel's white card over the middle of the screen (the HUD alone has almost no white
        // there), with ink on it.
        EXPECT_GT(Count(image, 300, 100, 980, 620, Light), 60000);
        // The ink area is 600 × 400 pixels; 300 dark ones are little, but a blank card would not
        // reach them.
        EXPECT_GT(Count(image, 340, 160, 940, 560, Ink), 300);
        // It changed the picture where it opened.
        int changed = 0;
        // Every second pixel each way gives 200 × 300 = 60,000 samples, so over a sixth of them
        // must differ. This catches a panel that never opened over a board that happens to be
        // bright.
        for (int y = 160; y < 560; y += 2)
            for (int x = 340; x < 940; x += 2) {
                const auto a = image.At(x, y), b = hud.At(x, y);
                // The differences of the three channels are added up, so faint changes do not
                // count: 20 in each channel makes 60 and is ignored, 21 in each makes 63 and
                // counts.
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++changed;
            }
        EXPECT_GT(changed, 10000);
        for (const std::string& failure : captions.Failures(world->root)) ADD_FAILURE() << failure;
        // All the hides run after each panel, whichever was open, so the table needs no closing
        // step and the next picture starts from the HUD alone.
        ui.HideUI_PanelBuyBuilding(true);
        ui.HideUI_PanelBuyLandmark(true);
        ui.HideUI_PanelTakeover(true);
        ui.HideUI_PaenlEscape(true);
        ui.HideUI_LackOfMarble(true);
        ui.HideUI_PanelAuction(true);
        ui.HideUI_PanelCardSelect(true);
        ui.HideUI_PanelBuyResort(true);
        ui.HideUI_AllInfo();
        ui.HideUI_GameResult(true);
        // Lets the closing take effect before the next panel is opened.
        world->engine.Frames(2);
    }
}

// The pick banners, the card's use question, the leave question and a bankrupt card: shot, and
// every caption in the language.
TEST_P(PanelScreenshot, TheBannersAndTheHudsOwnPopupsSpeakTheLanguage) {
    UIManager& ui = *UIManager::Instance();
    ui.ShowUI_PanelIngameUI();
    world->engine.Frame();
    // Raised as in the other test, so that the players' cards are up before the banners and the
    // bankrupt mark are drawn.
    UINotiManager::Instance()->Raise(UIEvent::OrderingStart());
    world->engine.Advance(1.5);
    // Unlike the panels above, these are opened and closed in different ways, by manager call,
    // button click or event, so each step brings its own closing.
    struct Step {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
    };
    // The order matters at the end: the bankrupt step has nothing to close and leaves its mark on
    // the HUD, so a step added after it would be photographed with a bankrupt opponent.
    const Step steps[] = {
        {"pick_worldtour", [&] { ui.ShowUI_PanelWorldTourSelectLand(std::make_shared<UIData>()); },
         [&] { ui.HideUI_PanelWorldTourSelectLand(true); }},
        {"pick_olympic", [&] { ui.ShowUI_PanelOlympicSelectLand(std::make_shared<UIOlympicsInfoData>()); },
         [&] { ui.HideUI_PanelOlympicSelectLand(true); }},
        {"pick_auction", [&] { ui.ShowUI_PanelAuctionSelectLand(std::make_shared<UIData>()); },
         [&] { ui.HideUI_PanelAuctionSelectLand(true); }},
        {"card_use",
         [&] {
             // The use question needs the sums it speaks of: a toll of 48,000 and the 24,000 left
             // when the card halves it.
             ui.ShowUI_PanelCardSelect(std::make_shared<UISelectionPopupData>(
                 CardCode::Tollhalf, BoardTestWorld::ME, CardPopupType::Use, boost::json::parse(R"({"toll":48000,"useItemtoll":24000})")));
         },
         [&] { ui.HideUI_PanelCardSelect(true); }},
        {"leave", [&] { world->Click("Panel_IngameUI/Exit/Btn_Exit"); }, [&] { world->Click("Panel_IngameUI/ExitToMenu/Contents/BtnNo"); }},
        {"bankrupt", [] { UINotiManager::Instance()->Raise(UIEvent::Bankrupt("u1")); }, [] {}},
    };
    const VelmorTest::CaptionCheck captions({"P0", "P1"});
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.open();
        world->engine.Advance(1.0);
        // The returned picture is not examined here; the file is kept for viewing, and a failed
        // save is still reported inside Shoot.
        Shoot(step.name);
        // Checks the whole interface under the root, so captions of the HUD behind the banner are
        // covered as well.
        for (const std::string& failure : captions.Failures(world->root)) ADD_FAILURE() << failure;
        step.close();
        world->engine.Frames(2);
    }
}

// Runs each test above once in each language. A further language would need its own expected
// texts, because the comparisons above only tell English from everything else.
INSTANTIATE_TEST_SUITE_P(Languages, PanelScreenshot, ::testing::Values("en", "ko"));

}  // namespace
