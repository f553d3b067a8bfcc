// One rule, both sides: the tiles the client's auction pick lifts on the real board are exactly the
// tiles the reference server's rules accept as the land to auction, on a few board states, so a
// lifted tile is never refused and no acceptable tile is left down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestWorld.h"
#include "engine/scene/Transform.h"
#include "server/game/Board.h"
#include "server/game/GameRules.h"

using VelmorTest::BoardTestWorld;

namespace {

const std::vector<std::int32_t> LAND{1, 0, 0, 0, 0, 0, 0};

struct Owned {
    const char* tile;
    int player;   // 0: the local player, 1: the other
};

std::vector<std::string> Lifted(Velmor::Ingame_Map& map) {
    std::vector<std::string> lifted;
    for (Velmor::TileInfo* t : map.Tiles())
        if (t->transform()->localPosition().y - t->defaultPos.y > 0.01f) lifted.push_back(t->TileData.ObjectID);
    return lifted;
}

// The tiles the rules take from the picker (player 0) as the land to auction, in board order.
std::vector<std::string> Accepted(const std::vector<Owned>& owned) {
    const VelmorServer::Board& board = VelmorServer::Board::BuiltIn();
    const VelmorServer::GameRules rules(board, VelmorServer::GameOptions{});
    VelmorServer::GameState state = rules.NewGame(BoardTestWorld::BUY_IN, {{"a", "A"}, {"b", "B"}}, 7);
    for (const Owned& o : owned) {
        auto& tile = state.tiles[static_cast<std::size_t>(*board.Find(o.tile))];
        tile.owner = o.player;
        tile.buildings = {1, 0, 0, 0, 0, 0, 0};
    }
    // The pick asked of player 0, as after landing on the start.
    state.phase = VelmorServer::Phase::Play;
    state.current = 0;
    state.order = {0, 1};
    state.wait.kind = VelmorServer::WaitKind::Decision;
    state.wait.decision = VelmorServer::Decision::AuctionPick;
    state.wait.player = 0;
    std::vector<std::string> accepted;
    for (int t = 0; t < board.Size(); ++t) {
        VelmorServer::GameState copy = state;
        const std::string& id = board.At(t).ObjectID;
        const auto result =
            rules.Step(copy, VelmorServer::GameInput::Request("a", "req_select_auction_land",
                                                              {{"cmd", "req_select_auction_land"}, {"landid", id}}));
        if (!result.refused) accepted.push_back(id);
    }
    return accepted;
}

TEST(AuctionPickBothSides, TheLiftedTilesAreTheTilesTheServerAccepts) {
    const std::vector<std::vector<Owned>> states = {
        {},
        {{"Tile02", 0}, {"Tile04", 1}, {"Tile06", 1}, {"Tile13", 0}},
        {{"Tile06", 0}, {"Tile14", 1}, {"Tile22", 0}, {"Tile30", 1}, {"Tile32", 0}},   // every resort owned
    };
    for (const auto& owned : states) {
        SCOPED_TRACE(owned.size());
        BoardTestWorld world;
        ASSERT_TRUE(world.ready);
        world.AddPlayer(BoardTestWorld::ME, 0, "Dodo001");
        world.AddPlayer("u1", 1, "Tiki001");
        Velmor::Ingame_Map* map = world.MakeBoard();
        ASSERT_NE(map, nullptr);
        for (const Owned& o : owned) world.Tile(o.tile).Build(o.player == 0 ? BoardTestWorld::ME : "u1", &LAND);
        world.engine.Advance(0.6);
        map->AuctionSelectActive(true);
        const auto lifted = Lifted(*map);
        const auto accepted = Accepted(owned);
        EXPECT_EQ(lifted, accepted);
        EXPECT_FALSE(accepted.empty());
        map->AuctionSelectActive(false);
    }
}

}  // namespace
