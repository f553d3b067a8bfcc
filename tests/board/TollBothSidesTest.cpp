// One formula, both sides: the toll the client computes from the tile record its board map reads
// (the land information panel's figure) equals the toll the reference server's rules charge, for
// every property of the board and every building set, because both link the one rules library.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "BoardTestWorld.h"
#include "rules/Utility.h"
#include "server/game/Board.h"
#include "server/game/GameRules.h"

using VelmorTest::BoardTestWorld;

TEST(TollBothSides, TheClientsFigureIsTheServersCharge) {
    BoardTestWorld w;
    ASSERT_TRUE(w.ready);
    ASSERT_NE(w.MakeBoard(), nullptr);

    const VelmorServer::Board& board = VelmorServer::Board::BuiltIn();
    const VelmorServer::GameRules rules(board, VelmorServer::GameOptions{});
    VelmorServer::GameState state = rules.NewGame(BoardTestWorld::BUY_IN, {{"a", "A"}, {"b", "B"}}, 7);
    // Bare land, each building, a full street, each landmark.
    const std::vector<std::array<std::int32_t, 7>> sets = {
        {1, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 0, 0, 0}, {1, 0, 0, 1, 0, 0, 0},
        {1, 1, 1, 1, 0, 0, 0}, {1, 1, 1, 1, 1, 0, 0}, {1, 1, 1, 1, 0, 1, 0}, {1, 1, 1, 1, 0, 0, 1}};
    int compared = 0;
    for (int t = 0; t < board.Size(); ++t) {
        if (!board.IsProperty(t)) continue;
        const Velmor::TileInfo& client = w.Tile(board.At(t).ObjectID);
        SCOPED_TRACE(board.At(t).ObjectID);
        for (const auto& buildings : sets) {
            state.tiles[static_cast<std::size_t>(t)].owner = 0;
            state.tiles[static_cast<std::size_t>(t)].buildings = buildings;
            ASSERT_EQ(rules.Ratio(state, t), 1.0);   // one tile owned: no monopoly, no olympics
            const std::int64_t shown = Velmor::Common::Utility::GetTollPrice(BoardTestWorld::BUY_IN, client.TileData, buildings);
            EXPECT_EQ(shown, rules.Toll(state, t));
            EXPECT_GT(shown, 0);
            ++compared;
        }
        state.tiles[static_cast<std::size_t>(t)] = VelmorServer::TileState{};
    }
    EXPECT_GE(compared, 8 * 20);
}
