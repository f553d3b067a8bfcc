// Pacing without an answering client: a player that misses two end-code waits in a row, or
// whose seat is held, is not waited for and its decisions time out soon; it is waited for again
// once heard from. A walk's end codes are waited for as long as the walk takes to play.
#include "GameFixture.h"

#include "server/game/GameReplay.h"

#include <boost/json/serialize.hpp>

#include <algorithm>
#include <sstream>

namespace VelmorServerTest {
namespace {

namespace json = boost::json;
using Velmor::Action;
using Velmor::EAction;

class SilentSeat : public GameFixture {
public:
    static GameOptions Options() {
        GameOptions o;
        o.endCodeTimeoutMs = 1000;
        o.decisionTimeoutMs = 30000;
        o.silentDecisionTimeoutMs = 2000;
        o.walkTileMs = 300;
        return o;
    }
    SilentSeat() : GameFixture(Options()) {}

    bool Owes(int p) const {
        return std::any_of(s.wait.codes.begin(), s.wait.codes.end(), [p](const auto& c) { return c.first == p; });
    }
    // One end-code wait: everyone but `silent` (-1: nobody) sends the codes owed; then the wait
    // times out if it is still open.
    void OneWait(int silent) {
        ASSERT_EQ(s.wait.kind, WaitKind::EndCodes);
        const auto seq = s.wait.seq;
        const auto codes = s.wait.codes;
        for (const auto& [p, code] : codes)
            if (p != silent) Code(p, code);
        if (s.wait.seq == seq && s.wait.kind == WaitKind::EndCodes) Feed(GameInput::Timeout(seq));
    }
};

TEST_F(SilentSeat, TwoMissedWaitsInARowMakeAPlayerSilentUntilItIsHeardFrom) {
    ToFirstTurn(3);
    Turn(1, 2);   // p0 walks; every client answers
    while (s.wait.kind == WaitKind::Decision && s.wait.player == 0) Feed(GameInput::Timeout(s.wait.seq));
    Settle();

    // p1 misses one wait, then answers the next: not two in a row.
    ASSERT_EQ(s.wait.kind, WaitKind::Decision);
    ASSERT_EQ(s.wait.player, 1);
    Roll(1, 2);
    Send(1, "req_turn_dice");
    ASSERT_TRUE(Owes(1));
    OneWait(1);
    EXPECT_EQ(P(1).missedWaits, 1);
    ASSERT_TRUE(Owes(1));
    OneWait(-1);
    EXPECT_EQ(P(1).missedWaits, 0);
    EXPECT_FALSE(P(1).silent);

    // Then it misses the next two: silent, and said once by the state.
    int waits = 0;
    while (!P(1).silent && waits < 10) {
        if (s.wait.kind == WaitKind::Decision) {
            Feed(GameInput::Timeout(s.wait.seq));
            continue;
        }
        ASSERT_TRUE(Owes(1));
        OneWait(1);
        ++waits;
    }
    ASSERT_TRUE(P(1).silent);
    EXPECT_LE(waits, 2);

    // Not waited for: its end codes are not asked, and its own decisions have the short timeout.
    for (int guard = 0; guard < 50 && !(s.wait.kind == WaitKind::Decision && s.wait.player == 1); ++guard) {
        if (s.wait.kind == WaitKind::EndCodes) {
            EXPECT_FALSE(Owes(1));
            Settle();
        } else {
            Feed(GameInput::Timeout(s.wait.seq));
        }
    }
    ASSERT_EQ(s.wait.player, 1);
    EXPECT_EQ(s.wait.timeoutMs, Options().silentDecisionTimeoutMs);

    // Heard from again: waited for from the next step on.
    EXPECT_FALSE(Feed(GameInput::Back("p1")).refused);
    EXPECT_FALSE(P(1).silent);
    EXPECT_TRUE(Feed(GameInput::Back("p1")).refused) << "only a silent player comes back";
    Roll(2, 2);
    Send(1, "req_turn_dice");
    EXPECT_TRUE(Owes(1));
}

TEST_F(SilentSeat, AHeldSeatIsSilentAtOnceAndItsOpenDecisionTimesOutSoon) {
    ToFirstTurn(3);
    ASSERT_EQ(s.wait.player, 0);
    const auto seq = s.wait.seq;
    EXPECT_EQ(s.wait.timeoutMs, Options().decisionTimeoutMs);
    EXPECT_FALSE(Feed(GameInput::Away("p0")).refused);
    EXPECT_TRUE(P(0).silent);
    EXPECT_EQ(s.wait.decision, Decision::TurnDice) << "the question stays open";
    EXPECT_NE(s.wait.seq, seq) << "re-armed";
    EXPECT_EQ(s.wait.timeoutMs, Options().silentDecisionTimeoutMs);
    EXPECT_TRUE(Feed(GameInput::Timeout(seq)).refused) << "the old timeout is stale";
    EXPECT_TRUE(Feed(GameInput::Away("p0")).refused) << "already away";
    EXPECT_TRUE(Feed(GameInput::Away("nobody")).refused);

    // Its turn goes on by the default decision; the others' codes alone are waited for.
    Feed(GameInput::Timeout(s.wait.seq));
    ASSERT_EQ(s.wait.kind, WaitKind::EndCodes);
    EXPECT_FALSE(Owes(0));
    EXPECT_TRUE(Owes(1));

    // A player going away mid-wait owes nothing more of it.
    Feed(GameInput::Away("p1"));
    EXPECT_FALSE(Owes(1));
    EXPECT_TRUE(Owes(2));
}

TEST_F(SilentSeat, AClientThatNeverLoadsTheBoardIsSilentAtOnce) {
    NewGame(3);
    Feed(GameInput::Start());
    Code(0, EAction::LoadingComplete);
    Code(1, EAction::LoadingComplete);
    Feed(GameInput::Timeout(s.wait.seq));
    EXPECT_TRUE(P(2).silent);
    EXPECT_FALSE(P(0).silent);
    ASSERT_EQ(s.wait.decision, Decision::OrderDice);
    EXPECT_EQ(s.wait.timeoutMs, Options().decisionTimeoutMs) << "the others still roll";
    Send(0, "req_order_dice");
    EXPECT_EQ(s.wait.timeoutMs, Options().decisionTimeoutMs);
    const auto seq = s.wait.seq;
    Send(1, "req_order_dice");
    ASSERT_EQ(s.wait.decision, Decision::OrderDice) << "the silent one has not rolled";
    EXPECT_EQ(s.wait.timeoutMs, Options().silentDecisionTimeoutMs) << "only a silent player's roll is awaited";
    EXPECT_NE(s.wait.seq, seq);
}

TEST_F(SilentSeat, AWalksEndCodeWaitGrowsWithItsLength) {
    struct Case {
        const char* name;
        int dice[2];           // the turn's dice; {0, 0}: a world tour from Tile25 to Tile24
        std::size_t tiles;
    };
    for (const Case c : {Case{"a short walk", {1, 2}, 3}, Case{"a long walk", {5, 6}, 11}, Case{"a world tour round the board", {0, 0}, 31}}) {
        SCOPED_TRACE(c.name);
        ToFirstTurn(2);
        if (c.dice[0] == 0) {
            Place(0, "Tile21");
            Turn(1, 3);
            ASSERT_EQ(s.wait.decision, Decision::WorldTour);
            Send(0, "req_world_tour", {{"landid", "Tile24"}});
        } else {
            Roll(c.dice[0], c.dice[1]);
            Send(0, "req_turn_dice");
            const auto codes = s.wait.codes;   // the dice's end codes
            for (const auto& [p, code] : codes) Code(p, code);
        }
        ASSERT_NE(LastAction(Action::Move), nullptr);
        EXPECT_EQ(LastAction(Action::Move)->at("arg").at("moveList").as_array().size(), c.tiles);
        ASSERT_EQ(s.wait.kind, WaitKind::EndCodes);
        EXPECT_EQ(s.wait.timeoutMs, Options().endCodeTimeoutMs + static_cast<std::int64_t>(c.tiles) * Options().walkTileMs);
    }
}

TEST_F(SilentSeat, AwayAndBackAreRecordedAndReplayed) {
    NewGame(3);
    std::stringstream record;
    record << json::serialize(GameReplay::Header(s, "1", rules.Options())) << '\n';
    const auto step = [&](const GameInput& input) {
        const auto result = rules.Step(s, input);
        if (result.refused) return;
        record << json::serialize(GameReplay::Input(input)) << '\n';
        for (const auto& m : result.messages) record << json::serialize(GameReplay::Output(m)) << '\n';
    };
    step(GameInput::Start());
    step(GameInput::Away("p2"));
    for (int i = 0; i < 40 && s.phase != Phase::Over; ++i) {
        if (i == 20) step(GameInput::Back("p2"));
        step(GameInput::Timeout(s.wait.seq));
    }
    EXPECT_NE(record.str().find(R"({"in":{"kind":"away","user":"p2"}})"), std::string::npos);
    EXPECT_NE(record.str().find(R"({"in":{"kind":"back","user":"p2"}})"), std::string::npos);
    std::string error;
    EXPECT_TRUE(GameReplay::Verify(record, rules, error)) << error;
}

}  // namespace
}  // namespace VelmorServerTest
