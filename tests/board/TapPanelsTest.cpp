// A tap on the real board opens the tile's panel filled from that tile: the touch picker, the
// game manager's tap handling, the record naming the tile and the panel finding it on the game
// manager's board, with no test double between them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BoardTestWorld.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "rules/Util.h"
#include "rules/Utility.h"
#include "ui/UIManager.h"

using namespace Velmor;
using VelmorTest::BoardTestWorld;

namespace {

// Finds a point on the screen where a tile of a wanted type can be touched, injects a tap there
// and compares the panel that opens with values worked out from the same tile. SetUp enters a
// whole game, so one world and one board serve all the cases. Each case therefore has to close its
// panel before the next looks for a tile, because a point under a widget does not count as
// tappable.
class TapPanels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.ready);
        board = w.EnterGame();
    }

    // Where a tile of that type shows on the screen with no widget over it (null: none does).
    TileInfo* Tappable(TileType type, Engine::Vector2* at) const {
        Engine::Camera* camera = Engine::Camera::main();
        if (camera == nullptr || board == nullptr) return nullptr;
        for (TileInfo* tile : board->Tiles()) {
            if (tile->TileData.eTileType != type) continue;
            const Engine::Vector3 s = camera->WorldToScreenPoint(tile->transform()->position());
            // A point behind the camera can still project to plausible x and y, so depth is
            // checked before they are used.
            if (s.z <= 0) continue;
            const Engine::Vector2 p{s.x, s.y};
            bool covered = false;
            // Each active UI root is asked, since a widget of any of them would take the touch
            // before the board sees it.
            for (Engine::UIRoot* root : Engine::UIRoot::All())
                covered = covered || (root->gameObject()->activeInHierarchy() && root->Raycast(p) != nullptr);
            if (covered) continue;
            *at = p;
            return tile;
        }
        return nullptr;
    }
    static std::string Money(std::int64_t v) { return Common::Util::ConvertDollar(v); }

    VelmorTest::LanguageScope language{"en"};
    BoardTestWorld w;
    Ingame_Map* board = nullptr;
};

TEST_F(TapPanels, EachTappedTileOpensItsPanelWithThatTilesNameAndPrices) {
    ASSERT_NE(board, nullptr);
    // Taps open info panels only in this mode; in a pick mode the same tap would mean a choice.
    ASSERT_EQ(w.gm->SelectType(), TileSelectType::TileSelect_TileInfo);
    const std::int64_t buyIn = BoardTestWorld::BUY_IN;
    struct Case {
        TileType type;
        std::string panel;
        // What the panel shows of the tile besides its name.
        std::function<void(const TileInfo& tile, const std::string& panel)> shows;
    };
    const std::vector<Case> cases = {
        {TileType::TileType_Land, "Panel_IngameUI/Panel_Ingame_LandInfo",
         [&](const TileInfo& t, const std::string& p) {
             // Labels count from 1 and price levels from 0: level 0 is compared with Label_price1,
             // level 3 with Label_price4.
             for (int i = 0; i < 4; ++i)
                 EXPECT_EQ(w.LabelText(p + "/Contents/PriceList/Label_price" + std::to_string(i + 1)),
                           Money(Common::Utility::GetPrice(buyIn, t.TileData, i)));
             // The loop alone would also pass if both sides were zero.
             EXPECT_NE(w.LabelText(p + "/Contents/PriceList/Label_price1"), "0");
             EXPECT_EQ(w.Must<Engine::UISprite>(p + "/Contents/Pic/pic").spriteName(), t.FlagSprite());
         }},
        {TileType::TileType_VacationSpot, "Panel_IngameUI/Panel_Ingame_resort_info",
         [&](const TileInfo& t, const std::string& p) {
             // The empty list stands for a resort with nothing built on it.
             const std::int64_t toll = Common::Utility::GetTollPrice(buyIn, t.TileData, std::vector<std::int32_t>{});
             EXPECT_GT(toll, 0);
             EXPECT_EQ(w.LabelText(p + "/Contents/PriceBox/Label_price_tolls"), Money(toll));
             // The fourth price is eight times the bare toll: a toll of 100 would have to show as
             // 800.
             EXPECT_EQ(w.LabelText(p + "/Contents/buildInfo/Label_price_4th"), Money(toll * 8));
         }},
        {TileType::TileType_CruiseTravel, "Panel_IngameUI/Panel_Ingame_world_tour_info",
         [](const TileInfo&, const std::string&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // Written only when a tile is found, so it is not read before the null check.
        Engine::Vector2 at;
        TileInfo* tile = Tappable(c.type, &at);
        ASSERT_NE(tile, nullptr) << "no tile of the kind is in view";
        // An empty name would match an empty label and prove nothing.
        ASSERT_FALSE(tile->TileData.Name.empty());
        Engine::Input::InjectTap(at);
        w.engine.Frames(3);
        ASSERT_NE(w.Active(c.panel), nullptr);
        EXPECT_EQ(w.gm->SelectedTileID(), tile->TileData.ObjectID);
        EXPECT_EQ(w.LabelText(c.panel + "/Contents/Title/Label"), tile->TileData.Name);
        c.shows(*tile, c.panel);
        // An open panel could cover the next case's tile, so it goes first and gets a frame to do
        // so.
        UIManager::Instance()->HideUI_AllInfo();
        w.engine.Frame();
    }
}

}  // namespace
