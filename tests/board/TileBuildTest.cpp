// Tiles raise what the server says stands on them, in the owner's colour and with the fixed
// delays of construction and demolition; marks and multiplier texts.
#include <gtest/gtest.h>

#include "BoardTestWorld.h"
#include "board/BuildingInfo.h"

using namespace Velmor;
using VelmorTest::BoardTestWorld;

namespace {

// Drives single tiles through Build, AllDestroy, Release and the mark setters, then steps the
// engine frame by frame to pin down when objects appear and when the end callback fires. A frame
// lasts 0.01 s here, so 50 frames are half a second, and most delays are checked on both sides of
// their last frame. Build takes a list whose index is also the slot in BuildedObjects: 0 is the
// flag or island, 1 to 3 are buildings A to C, and 4 and 6 are landmarks A and C. Player u0 builds
// in pink and u1 in blue.
class TileBuild : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.ready);
        world.AddPlayer("u0", 0, "Dodo001");
        world.AddPlayer("u1", 1, "Tiki001");
        map = world.MakeBoard();
        ASSERT_NE(map, nullptr);
    }

    std::string Slot(TileInfo& tile, int slot) const {
        // An object already marked for destruction counts as gone, though its slot may still refer
        // to it until the frame ends.
        Engine::GameObject* o = tile.BuildedObjects()[static_cast<std::size_t>(slot)].Get();
        return o != nullptr && !o->IsBeingDestroyed() ? o->name() : std::string();
    }
    // The callback counter of one Build.
    std::function<void()> Count() {
        // All callbacks of a test add to the same counter, so later expectations include the
        // earlier ends.
        return [this] { ++ended; };
    }

    BoardTestWorld world;
    Ingame_Map* map = nullptr;
    int ended = 0;
};

TEST_F(TileBuild, BareLandShowsTheFlagAndEndsHalfASecondLater) {
    TileInfo& tile = world.Tile("Tile02");
    const std::vector<std::int32_t> land{1, 0, 0, 0, 0, 0, 0};
    tile.Build("u1", &land, Count());
    // The flag stands as soon as Build returns; only the callback waits.
    EXPECT_EQ(Slot(tile, 0), "Flag_Blue");
    EXPECT_EQ(tile.TileOwner(), "u1");
    Engine::GameObject* flag = tile.BuildedObjects()[0].Get();
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->transform()->parent(), tile.Anchor(BuildingLevel::LAND));
    // Frame 49 is 0.49 s, one short of the delay; the next frame must bring the callback, and just
    // once.
    world.engine.Frames(49);
    EXPECT_EQ(ended, 0);
    world.engine.Frames(1);
    EXPECT_EQ(ended, 1);

    // A resort's bare land is an island.
    TileInfo& resort = world.Tile("Tile06");
    ASSERT_EQ(resort.TileData.eTileType, TileType::TileType_VacationSpot);
    resort.Build("u0", &land, Count());
    EXPECT_EQ(Slot(resort, 0), "Island_Pink");
}

TEST_F(TileBuild, BuildingsRiseOneAfterAnotherWithoutAFlag) {
    TileInfo& tile = world.Tile("Tile04");
    // Land, A and B: A rises at once, B at frame 30, and the end comes 80 frames after B, at frame
    // 110.
    const std::vector<std::int32_t> two{1, 1, 1, 0, 0, 0, 0};
    tile.Build("u0", &two, Count());
    EXPECT_EQ(Slot(tile, 1), "BuildingA_Pink");
    EXPECT_EQ(Slot(tile, 2), "");
    Engine::GameObject* a = tile.BuildedObjects()[1].Get();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform()->parent(), tile.Anchor(BuildingLevel::BUILDING_A));
    world.engine.Frames(29);
    // Still empty at 0.29 s; B is due at 0.30 s.
    EXPECT_EQ(Slot(tile, 2), "");
    world.engine.Frames(1);
    EXPECT_EQ(Slot(tile, 2), "BuildingB_Pink");
    EXPECT_EQ(Slot(tile, 0), "");   // land bought with buildings shows no flag
    world.engine.Frames(79);
    EXPECT_EQ(ended, 0);
    world.engine.Frames(1);
    EXPECT_EQ(ended, 1);   // 0.8 s after the second building
}

TEST_F(TileBuild, AddingABuildingRaisesOnlyTheNewOne) {
    TileInfo& tile = world.Tile("Tile05");
    const std::vector<std::int32_t> land{1, 0, 0, 0, 0, 0, 0};
    const std::vector<std::int32_t> two{1, 1, 1, 0, 0, 0, 0};
    const std::vector<std::int32_t> three{1, 1, 1, 1, 0, 0, 0};
    // The tile is first bought bare, so it has a flag, and that flag must outlive the buildings
    // added later.
    tile.Build("u0", &land);
    tile.Build("u0", &two);
    // Long enough for A, for B at 0.3 s and for the end at 1.1 s, so the next Build starts from a
    // tile at rest.
    world.engine.Advance(1.2);
    Engine::GameObject* flag = tile.BuildedObjects()[0].Get();
    Engine::GameObject* a = tile.BuildedObjects()[1].Get();
    tile.Build("u0", &three, Count());
    EXPECT_EQ(Slot(tile, 3), "BuildingC_Pink");
    // Comparing pointers shows that the same objects still stand, not new ones with the same
    // names.
    EXPECT_EQ(tile.BuildedObjects()[0].Get(), flag);
    EXPECT_EQ(tile.BuildedObjects()[1].Get(), a);
    EXPECT_EQ(Slot(tile, 0), "Flag_Pink");
    // C is the only new building, so there is no 0.3 s wait before it and the end comes 0.8 s
    // after the call.
    world.engine.Advance(0.8);
    EXPECT_EQ(ended, 1);
}

TEST_F(TileBuild, ALandmarkDemolishesTheTileFirstThenRises) {
    TileInfo& tile = world.Tile("Tile07");
    const std::vector<std::int32_t> three{1, 1, 1, 1, 0, 0, 0};
    tile.Build("u0", &three);
    world.engine.Advance(2.0);
    ASSERT_EQ(Slot(tile, 3), "BuildingC_Pink");
    // The list keeps the entries for land and buildings at 1, yet those slots must end up empty:
    // the landmark replaces what stood there.
    const std::vector<std::int32_t> landmark{1, 1, 1, 1, 1, 0, 0};
    tile.Build("u0", &landmark, Count());
    world.engine.Frames(150);   // the demolition takes 1.5 s
    for (int slot = 0; slot <= 3; ++slot) EXPECT_EQ(Slot(tile, slot), "") << slot;
    EXPECT_EQ(Slot(tile, 4), "");
    world.engine.Frames(10);    // 1.6 s: the landmark rises
    EXPECT_EQ(Slot(tile, 4), "Landmark_Dodo_A_Pink");
    // Counted from the Build call, the landmark rises by frame 160 and the end comes at frame 210,
    // half a second after it.
    world.engine.Frames(49);
    EXPECT_EQ(ended, 0);
    world.engine.Frames(1);
    EXPECT_EQ(ended, 1);

    // On an empty tile the landmark rises at once; the character of the owner names it.
    TileInfo& other = world.Tile("Tile08");
    // Index 6 gives the letter C in the name; u1's character Tiki001 gives Tiki and its colour
    // Blue.
    const std::vector<std::int32_t> c{1, 1, 1, 1, 0, 0, 1};
    other.Build("u1", &c, Count());
    EXPECT_EQ(Slot(other, 6), "Landmark_Tiki_C_Blue");
    world.engine.Advance(0.5);
    EXPECT_EQ(ended, 2);
}

TEST_F(TileBuild, BankruptBuildingsTurnGreyAndNothingIsBuiltForAnUnknownOwner) {
    TileInfo& tile = world.Tile("Tile10");
    const std::vector<std::int32_t> one{1, 1, 0, 0, 0, 0, 0};
    // The last argument marks the owner as bankrupt, and the grey animation must already be
    // playing when Build returns.
    tile.Build("u0", &one, Count(), true);
    Engine::GameObject* a = tile.BuildedObjects()[1].Get();
    ASSERT_NE(a, nullptr);
    auto* info = a->GetComponent<BuildingInfo>();
    ASSERT_NE(info, nullptr);
    Engine::Animation* anim = info->buildingAnim();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->IsPlaying("Building_TurnGrey_ABC"));

    TileInfo& free = world.Tile("Tile11");
    free.Build("stranger", &one, Count());
    EXPECT_EQ(Slot(free, 1), "");
    EXPECT_FALSE(free.HaveOwner());
    free.Build("u0", nullptr, Count());
    // No frame has run, so the building on Tile10 has not ended; the two ends counted are those of
    // the unknown owner and of the null list.
    EXPECT_EQ(ended, 2);   // nothing to raise: the end is reported at once
}

TEST_F(TileBuild, AllDestroyClearsTheTileAfterItsDemolitionAndAtOnceWhenEmpty) {
    TileInfo& empty = world.Tile("Tile13");
    empty.AllDestroy(Count());
    EXPECT_EQ(ended, 1);

    TileInfo& tile = world.Tile("Tile15");
    const std::vector<std::int32_t> land{1, 0, 0, 0, 0, 0, 0};
    tile.Build("u0", &land);
    tile.SetMulti("4");
    // Lets the flag's own half second pass, so that the demolition starts from a finished tile.
    world.engine.Advance(0.6);
    tile.AllDestroy(Count());
    // The multiplier goes at once, before any frame runs, while the flag still has to come down.
    EXPECT_EQ(BoardTestWorld::Text(tile.MultiText()), "");
    world.engine.Frames(150);
    EXPECT_EQ(Slot(tile, 0), "");
    EXPECT_EQ(ended, 1);
    // The callback comes 0.1 s after the tile is bare: nothing stands at 1.5 s, and the end is
    // reported by 1.6 s.
    world.engine.Frames(10);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(tile.TileOwner(), "u0");   // kept until the next Build
}

// A tile sold back to the bank: its buildings go with their demolition, its marks and multiplier
// at once, it has no owner, and whoever buys it next gets a fresh flag even while the old
// buildings are still coming down.
TEST_F(TileBuild, ReleaseGivesTheTileBackBareAndUnowned) {
    TileInfo& tile = world.Tile("Tile04");
    const std::vector<std::int32_t> two{1, 1, 1, 0, 0, 0, 0};
    tile.Build("u1", &two);
    world.engine.Advance(2.0);
    // A known start: the monopoly raises the ratio from 1 to 2, which the x2 below confirms.
    tile.ratio = 1;
    tile.MonopolySet(true);
    // The handle is kept so that the test can see the object itself destroyed, not just the tile
    // forgetting it.
    Engine::Ref<Engine::GameObject> olympic = Engine::GameObject::Create("Fx_Olympic");
    tile.SetOlympicEffect(olympic.Get());
    tile.SetTakeOverPrice(900);
    ASSERT_EQ(Slot(tile, 1), "BuildingA_Blue");
    ASSERT_EQ(Slot(tile, 2), "BuildingB_Blue");
    ASSERT_EQ(BoardTestWorld::Text(tile.MultiText()), "x2");
    // Copied before Release, because the slot will no longer lead to the old building.
    const Engine::Ref<Engine::GameObject> oldA = tile.BuildedObjects()[1];

    tile.Release();
    EXPECT_EQ(tile.TileOwner(), "");
    EXPECT_TRUE(tile.BuildList().empty());
    EXPECT_FALSE(tile.Fx_Monopoly);
    EXPECT_EQ(tile.OlympicEffect(), nullptr);
    EXPECT_EQ(BoardTestWorld::Text(tile.MultiText()), "");
    EXPECT_EQ(tile.GetRatio(), 1.0f);
    EXPECT_EQ(tile.TakeOverPrice(), 0);
    // Destruction takes effect during a frame, so the handle turns empty only after this one.
    world.engine.Frame();
    EXPECT_FALSE(olympic);

    const std::vector<std::int32_t> land{1, 0, 0, 0, 0, 0, 0};
    // One frame after Release the old buildings are still coming down, so the new flag shares the
    // tile with a running demolition.
    tile.Build("u0", &land);
    EXPECT_EQ(Slot(tile, 0), "Flag_Pink");
    // Runs past the 1.5 s of the demolition, whose end must clear the old buildings but not the
    // slot the new flag has taken.
    world.engine.Advance(2.0);
    EXPECT_EQ(Slot(tile, 0), "Flag_Pink");   // the old demolition leaves the new flag standing
    EXPECT_EQ(Slot(tile, 1), "");
    EXPECT_FALSE(oldA);
    EXPECT_EQ(tile.TileOwner(), "u0");
}

TEST_F(TileBuild, MultiplierAndPassageTexts) {
    TileInfo& tile = world.Tile("Tile02");
    // Only numbers above 1 give a text; 1, 0 and anything that is not a number clear it.
    const std::pair<const char*, const char*> cases[] = {{"3", "x3"}, {"1", ""}, {"0", ""}, {"2", "x2"}, {"abc", ""}};
    for (const auto& [in, out] : cases) {
        tile.SetMulti(in);
        EXPECT_EQ(BoardTestWorld::Text(tile.MultiText()), out) << in;
    }
    // Each call doubles the passage price, from X2 to X4 to X8, and the fourth call stays at X8.
    const char* passage[] = {"X2", "X4", "X8", "X8"};
    for (const char* expected : passage) {
        tile.SetPassageDouble();
        EXPECT_EQ(BoardTestWorld::Text(tile.PriceText()), expected);
    }
    tile.ResetPassagePrice();
    EXPECT_EQ(BoardTestWorld::Text(tile.PriceText()), "");
    // Tiles that are not land or resort have no multiplier text.
    TileInfo& start = world.Tile("Tile01");
    EXPECT_EQ(start.MultiText(), nullptr);
    // Must simply do nothing on a tile without that text.
    start.SetMulti("3");
}

TEST_F(TileBuild, MonopolyMarkAndTheMapsMonopolyList) {
    TileInfo& tile = world.Tile("Tile02");
    tile.ratio = 1;
    tile.MonopolySet(true);
    ASSERT_TRUE(tile.Fx_Monopoly);
    EXPECT_EQ(tile.ratio, 2);
    EXPECT_EQ(BoardTestWorld::Text(tile.MultiText()), "x2");
    Engine::GameObject* fx = tile.Fx_Monopoly.Get();
    // A repeated call must not raise the ratio again, or switching the mark off would not bring it
    // back to 1.
    tile.MonopolySet(true);   // already on: nothing changes
    EXPECT_EQ(tile.Fx_Monopoly.Get(), fx);
    EXPECT_EQ(tile.ratio, 2);
    ASSERT_NE(tile.gameObject()->Find("Fx_Tile_Monopoly"), nullptr);
    world.engine.Advance(2.05);
    EXPECT_EQ(tile.gameObject()->Find("Fx_Tile_Monopoly"), nullptr);   // the flash lasts 2 s
    tile.MonopolySet(false);
    world.engine.Frame();
    EXPECT_FALSE(tile.Fx_Monopoly);
    EXPECT_EQ(tile.ratio, 1);
    EXPECT_EQ(BoardTestWorld::Text(tile.MultiText()), "");

    Velmor::MonopolySet a;
    a.landID = "Tile04";
    // The fraction is cut off, not rounded: 2.9 becomes 2, both in the text and in GetRatio.
    a.ratio = 2.9f;
    Velmor::MonopolySet missing;
    missing.landID = "Tile99";
    missing.ratio = 2.0f;
    // The unknown tile comes first, so the test also shows that it does not stop the entries after
    // it.
    map->MonopolySet({missing, a});
    EXPECT_TRUE(world.Tile("Tile04").Fx_Monopoly);
    EXPECT_EQ(BoardTestWorld::Text(world.Tile("Tile04").MultiText()), "x2");
    EXPECT_EQ(world.Tile("Tile04").GetRatio(), 2.0f);   // the reported multiplier, whole
}

}  // namespace
