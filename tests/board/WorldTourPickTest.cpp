// A world-tour pick on the real board: the broadcast raises the fog, a refused tile changes
// nothing, the start tile goes out as the destination and puts the board back. (Touches and
// script taps reaching the picker are covered by the picker's own tests.)
#include <gtest/gtest.h>

#include "BoardTestWorld.h"
#include "engine/scene/Transform.h"

using namespace Velmor;
using VelmorTest::BoardTestWorld;

namespace {

class GameOnBoard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.ready);
        world.AddPlayer(BoardTestWorld::ME, 0, "Dodo001", "Tile30");
        world.AddPlayer("u1", 1, "Tiki001", "Tile01");
        world.gm->UserObjectPosition[BoardTestWorld::ME] = 0;
        world.gm->UserObjectPosition["u1"] = 1;
        world.Receive(R"({"cmd":"enter_game","result":"1"})");
        world.engine.Advance(2.1);
        map = world.gm->gameObject()->GetComponent<Ingame_Map>();
        ASSERT_NE(map, nullptr);
        world.map = map;
    }

    BoardTestWorld world;
    Ingame_Map* map = nullptr;
};

TEST_F(GameOnBoard, AWorldTourPickRefusesTheWorldTourTileAndSendsTheStartTile) {
    world.Receive(R"({"cmd":"bct_worldtour","result":"1","turn_owner":"01234567890"})");
    Engine::GameObject* fog = map->MapFog();
    ASSERT_NE(fog, nullptr);
    // The pick opens once the world-tour notice has played.
    ASSERT_TRUE(world.RunUntil([&] { return fog->activeSelf(); }, 600));
    // The world-tour tile stays down under its lifted neighbours; picked, it is refused.
    BoardLinks::Get().selectTile(world.Tile("Tile25"));
    world.engine.Frames(2);
    EXPECT_TRUE(world.SentOf("req_world_tour").empty());
    EXPECT_TRUE(fog->activeSelf());
    BoardLinks::Get().selectTile(world.Tile("Tile01"));
    world.engine.Frames(2);
    const auto sent = world.SentOf("req_world_tour");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].at("landid"), "Tile01");
    EXPECT_FALSE(fog->activeSelf());
}

}  // namespace
