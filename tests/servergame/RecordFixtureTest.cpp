// A game record written by an earlier build of the server (four bots, seed 31337, 118 turns, nearly
// every message kind) still replays message for message: the recorded inputs give byte-identical
// outputs, so records on disk stay readable and the wire has not moved. It replays on the board it
// was played on (its prices), kept beside it, whatever the board's prices are today.
#include "server/game/GameReplay.h"
#include "server/game/GameRules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

using namespace VelmorServer;

namespace {

std::string Fixture(const std::string& name) {
    const char* source = std::getenv("VELMOR_SOURCE_DIR");
    std::ifstream file(std::string(source != nullptr ? source : ".") + "/tests/servergame/fixtures/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

TEST(RecordFixture, AnEarlierServersRecordReplaysByteForByte) {
    const std::string record = Fixture("game-4p-seed31337.jsonl");
    ASSERT_GT(record.size(), 100000u) << "fixture missing";
    const Board board = Board::FromJson(Fixture("board-game-4p-seed31337.json"));
    const GameRules rules(board, GameOptions{});
    std::string error;
    std::istringstream lines(record);
    EXPECT_TRUE(GameReplay::Verify(lines, rules, error)) << error;

    // One changed byte in an output is found.
    std::string altered = record;
    const auto at = altered.find("\"marble\":");
    ASSERT_NE(at, std::string::npos);
    altered.insert(at + 9, "1");
    std::istringstream changed(altered);
    EXPECT_FALSE(GameReplay::Verify(changed, rules, error));
}
