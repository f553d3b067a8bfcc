// The selection modes of the board (fog raised, selectable tiles lifted, markers) and the touch
// picker that turns a single new touch into a tile.
#include <gtest/gtest.h>

#include <map>

#include "BoardTestWorld.h"
#include "app/UiScript.h"
#include "app/UiScriptRunner.h"
#include "board/cTileSelection.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIWidget.h"

using namespace Velmor;
using VelmorTest::BoardTestWorld;

namespace {

// Switches the board's selection modes on and off and measures how far each tile has moved from
// its resting place, then sends touches through the picker. SetUp replaces two of the board's
// links with recorders: panels holds the last show or hide asked for each panel, and picked
// collects tile ids in the order they are chosen. The local player owns Tile02 and Tile04 and u1
// owns Tile05, which decides what the auction and olympic modes may lift.
class TileSelect : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.ready);
        world.AddPlayer(BoardTestWorld::ME, 0, "Dodo001");
        world.AddPlayer("u1", 1, "Tiki001");
        map = world.MakeBoard();
        ASSERT_NE(map, nullptr);
        BoardLinks::Get().showSelectPanel = [this](SelectPanel p, bool show) { panels[p] = show; };
        BoardLinks::Get().selectTile = [this](TileInfo& t) { picked.push_back(t.TileData.ObjectID); };
        const std::vector<std::int32_t> land{1, 0, 0, 0, 0, 0, 0};
        world.Tile("Tile02").Build(BoardTestWorld::ME, &land);
        world.Tile("Tile04").Build(BoardTestWorld::ME, &land);
        world.Tile("Tile05").Build("u1", &land);
        // Past the 0.5 s a flag takes to finish, so no construction is running when a test begins.
        world.engine.Advance(0.6);
    }

    float Lift(const std::string& id) {
        TileInfo& t = world.Tile(id);
        // Height above the resting position: 0 when the tile is down, 1.8 when it is offered for
        // choice.
        return t.transform()->localPosition().y - t.defaultPos.y;
    }
    std::vector<std::string> Lifted() {
        std::vector<std::string> out;
        // The ids come out in board order, which the olympic test relies on when it compares whole
        // lists.
        for (TileInfo* t : map->Tiles())
            if (Lift(t->TileData.ObjectID) > 0.01f) out.push_back(t->TileData.ObjectID);
        return out;
    }
    Engine::GameObject* Fog() const { return map->MapFog(); }

    BoardTestWorld world;
    Ingame_Map* map = nullptr;
    std::map<SelectPanel, bool> panels;
    std::vector<std::string> picked;
};

TEST_F(TileSelect, WorldTourLiftsAllButTheStartAndWorldTourTiles) {
    map->WorldTourActive(true);
    Engine::GameObject* fog = Fog();
    ASSERT_NE(fog, nullptr);
    EXPECT_TRUE(fog->activeSelf());
    EXPECT_EQ(fog->transform()->localPosition(), map->ActiveFogPos);
    EXPECT_TRUE(panels[SelectPanel::WorldTour]);
    // Tile01 and Tile25 stay down, as checked below; the count makes sure no other tile was left
    // out.
    EXPECT_EQ(Lifted().size(), 30u);
    EXPECT_FLOAT_EQ(Lift("Tile02"), 1.8f);
    EXPECT_EQ(Lift("Tile01"), 0.0f);
    EXPECT_EQ(Lift("Tile25"), 0.0f);
    map->WorldTourActive(false);
    EXPECT_FALSE(fog->activeSelf());
    EXPECT_EQ(fog->transform()->localPosition(), (Engine::Vector3{0.0f, 0.8f, 0.0f}));
    // The entry was true above, so false here means that hiding was really asked for and is not
    // just the map's default.
    EXPECT_FALSE(panels[SelectPanel::WorldTour]);
    EXPECT_TRUE(Lifted().empty());
}

TEST_F(TileSelect, AuctionChoiceLiftsOnlyUnownedLandAndResorts) {
    map->AuctionSelectActive(true);
    EXPECT_TRUE(panels[SelectPanel::Auction]);
    // This loop would pass on an empty list, so a known land and a known resort are checked after
    // it.
    for (const std::string& id : Lifted()) {
        TileInfo& t = world.Tile(id);
        EXPECT_FALSE(t.HaveOwner()) << id;
        EXPECT_TRUE(t.TileData.eTileType == TileType::TileType_Land ||
                    t.TileData.eTileType == TileType::TileType_VacationSpot) << id;
    }
    EXPECT_EQ(Lift("Tile02"), 0.0f);
    EXPECT_FLOAT_EQ(Lift("Tile07"), 1.8f);
    EXPECT_FLOAT_EQ(Lift("Tile06"), 1.8f);
    // Hides the flag by hand, to show that leaving the mode makes buildings visible again.
    world.Tile("Tile02").VisibleBuilding(false);
    map->AuctionSelectActive(false);
    EXPECT_TRUE(Lifted().empty());
    Engine::GameObject* flag = world.Tile("Tile02").BuildedObjects()[0].Get();
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(flag->activeSelf());
}

TEST_F(TileSelect, OlympicChoiceLiftsTheLocalPlayersTilesWithMarkers) {
    map->OlympicActive(true);
    EXPECT_EQ(Lifted(), (std::vector<std::string>{"Tile02", "Tile04"}));
    // One marker for each lifted tile, in the same order, so marker 0 belongs to Tile02.
    ASSERT_EQ(map->OlympicSelectFXList.size(), 2u);
    Engine::GameObject* marker = map->OlympicSelectFXList[0].Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->name(), "Fx_Select");
    Engine::Transform* anchor = world.Tile("Tile02").olympic.Get();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(marker->transform()->position(), anchor->position());
    map->OlympicActive(false);
    // The markers are destroyed during a frame; before it a search of the scenes could still find
    // them.
    world.engine.Frame();
    EXPECT_TRUE(map->OlympicSelectFXList.empty());
    EXPECT_EQ(Engine::GameObject::FindInScenes("Fx_Select"), nullptr);
    EXPECT_TRUE(Lifted().empty());
}

TEST_F(TileSelect, TheAuctionedTileRisesALittleAndLiftsAreRelative) {
    map->AuctionActive(true, "Tile05");
    EXPECT_FLOAT_EQ(Lift("Tile05"), 0.3f);
    // The second call adds to the first, 0.3 + 0.3 = 0.6, instead of setting a fixed height.
    map->AuctionActive(true, "Tile05");
    EXPECT_FLOAT_EQ(Lift("Tile05"), 0.6f);
    // No tile is named, yet Tile05 must return all the way to its resting place, not just by one
    // step of 0.3.
    map->AuctionActive(false);
    EXPECT_EQ(Lift("Tile05"), 0.0f);
    Engine::GameObject* fog = Fog();
    ASSERT_NE(fog, nullptr);
    EXPECT_FALSE(fog->activeSelf());   // visibility untouched
}

TEST_F(TileSelect, ASingleNewTouchOnATilePicksItOnce) {
    world.engine.Frames(2);
    Engine::Camera* cam = Engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // The tap point is projected from the tile's position, so it follows the camera and needs no
    // fixed coordinates.
    const Engine::Vector3 at = cam->WorldToScreenPoint(world.Tile("Tile12").transform()->position());
    Engine::Input::InjectPress({at.x, at.y});
    world.engine.Frames(5);   // held: only its first frame counts
    Engine::Input::InjectRelease({at.x, at.y});
    world.engine.Frames(2);
    EXPECT_EQ(picked, (std::vector<std::string>{"Tile12"}));

    // Two fingers pick nothing.
    picked.clear();
    // The first finger is on the very point that picked Tile12 above; only the second finger makes
    // the difference.
    Engine::Input::InjectPress({at.x, at.y}, 0);
    Engine::Input::InjectPress({at.x + 5, at.y}, 1);
    world.engine.Frames(2);
    Engine::Input::InjectRelease({at.x, at.y}, 0);
    Engine::Input::InjectRelease({at.x + 5, at.y}, 1);
    world.engine.Frames(2);
    EXPECT_TRUE(picked.empty());

    // Off the board, and with the picker disabled, nothing is picked either.
    Engine::Input::InjectTap({3, 3});
    world.engine.Frames(2);
    cTileSelection* picker = map->TileSelect();
    ASSERT_NE(picker, nullptr);
    // The tap below uses the point that worked before, so an empty list can only come from the
    // disabled picker.
    picker->SetEnable(false);
    Engine::Input::InjectTap({at.x, at.y});
    world.engine.Frames(2);
    EXPECT_TRUE(picked.empty());
}

TEST_F(TileSelect, ATouchThatStartsOnTheUserInterfaceNeverReachesTheBoard) {
    world.engine.Frames(2);
    Engine::Camera* cam = Engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    Engine::GameObject* cover = Engine::GameObject::Create("Cover", world.root);
    auto* widget = cover->AddComponent<Engine::UIWidget>();
    // Large enough to lie over the tile's point; the collider is what lets it take the touch.
    widget->SetDimensions(4000, 4000);
    widget->SetCollider(true);
    const Engine::Vector3 at = cam->WorldToScreenPoint(world.Tile("Tile12").transform()->position());
    Engine::Input::InjectTap({at.x, at.y});
    world.engine.Frames(3);
    EXPECT_TRUE(picked.empty());
    // Without the cover the same touch reaches the tile.
    cover->SetActive(false);
    // Proves that the point does hit Tile12; without this the empty list above could come from a
    // bad aim.
    Engine::Input::InjectTap({at.x, at.y});
    world.engine.Frames(3);
    EXPECT_EQ(picked, (std::vector<std::string>{"Tile12"}));
}

TEST_F(TileSelect, AScriptsTapTileGoesThroughThePicker) {
    // In this mode the tiles stand 1.8 higher, so a tap aimed at a resting position could miss or
    // hit a neighbour.
    map->WorldTourActive(true);   // lifted tiles are tapped where they stand
    // Each sleep lasts about five frames, which keeps the two taps apart as separate touches.
    auto parsed = App::UiScript::Parse("tap-tile Tile17\nsleep 0.05\ntap-tile Tile30\nsleep 0.05\n");
    ASSERT_TRUE(parsed.ok());
    App::UiScriptRunner* runner = App::UiScriptRunner::Create(parsed.commands);
    std::vector<std::string> failures;
    runner->SetFailureHandler([&](const std::string& report) { failures.push_back(report); });
    // The limit of 400 frames, 4 s, lets a script that never finishes fail the checks below
    // instead of hanging.
    for (int i = 0; i < 400 && !runner->Finished(); ++i) world.engine.Frame();
    world.engine.Frames(3);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_EQ(picked, (std::vector<std::string>{"Tile17", "Tile30"}));
}

}  // namespace
