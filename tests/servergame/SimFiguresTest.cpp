// The simulator's figures: the rule tally counts what a step really did (levels newly bought, by
// kind; tolls to a player), and the human pace charges a walk by its tiles and a print only when
// it is shown.
#include "GameFixture.h"

#include "server/sim/HumanPace.h"
#include "server/sim/RuleTally.h"

namespace VelmorServerTest {
namespace {

namespace json = boost::json;
namespace P = Velmor::Protocol;
using Velmor::Action;

class SimFigures : public GameFixture {
public:
    // One request through the rules, its typed messages into the tally.
    std::vector<GameMessage> Tallied(RuleTally& tally, int p, const std::string& cmd, json::object body) {
        body["cmd"] = cmd;
        const auto before = s.tiles;
        auto result = rules.Step(s, GameInput::Request(Id(p), cmd, std::move(body)));
        tally.Add(before, result.messages);
        return result.messages;
    }
};

TEST_F(SimFigures, TheTallyCountsTheLevelsAStepBoughtByKindAndTheTollsPaidToAPlayer) {
    struct Case {
        const char* name;
        std::vector<int> standing;      // p0's levels on Tile04 before (none: the bank's)
        json::array bought;
        int land, buildings;
    };
    const Case cases[] = {
        {"land and two buildings on a free tile", {}, json::array{"0", "1", "2"}, 1, 2},
        {"an upgrade counts only the new levels", {0, 1}, json::array{"2", "3"}, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToFirstTurn(2);
        if (!c.standing.empty()) Own(0, "Tile04", c.standing);
        Turn(1, 2);
        ASSERT_EQ(s.wait.decision, Decision::Buy);
        RuleTally tally(B());
        Tallied(tally, 0, "req_buy_land", {{"buildinglevel", c.bought}, {"landid", "Tile04"}});
        EXPECT_EQ(tally.Of("land"), c.land);
        EXPECT_EQ(tally.Of("buildings"), c.buildings);
        EXPECT_EQ(tally.Of("resorts"), 0);
    }
    ToFirstTurn(2);
    Turn(2, 3);   // the resort Tile06
    RuleTally tally(B());
    Tallied(tally, 0, "req_buy_land", {{"buildinglevel", json::array{"0"}}, {"landid", "Tile06"}});
    EXPECT_EQ(tally.Of("resorts"), 1);
    EXPECT_EQ(tally.Of("land"), 0);

    // A payment to a player is a toll; one to the bank is not.
    const auto pay = [](std::string to) {
        P::PayPayload payment;
        payment.from = "p0";
        payment.to = std::move(to);
        return GameMessage{"", GameAction::Of<Action::Pay>("p0", Velmor::ActionTarget::Every, std::move(payment))};
    };
    tally.Add(s.tiles, {pay("p1"), pay("")});
    EXPECT_EQ(tally.Of("tolls"), 1);
}

TEST_F(SimFigures, AWalkCostsItsTilesAndAPrintOnlyWhenShown) {
    EXPECT_DOUBLE_EQ(HumanPace::WalkSeconds(1), 0.25 + 0.26 + 0.5);
    EXPECT_NEAR(HumanPace::WalkSeconds(31), 8.81, 1e-9);   // the longest world-tour walk
    EXPECT_EQ(HumanPace::WalkSeconds(0), 0.0);
    const auto walk = GameAction::Of<Action::Move>("p0", Velmor::ActionTarget::Every,
                                                   {.moveList = json::array{"Tile02", "Tile03", "Tile04"}, .salary = std::nullopt});
    EXPECT_DOUBLE_EQ(HumanPace::Seconds(GameMessage{"", walk}), HumanPace::WalkSeconds(3));
    P::PrintPayload shown;
    shown.msg = P::CodeText<Velmor::PrintType>::Of(Velmor::PrintType::LACK_OF_MARBEL_TO_UPGRADELAND);
    EXPECT_EQ(HumanPace::Seconds(GameMessage{"p0", GameAction::Of<Action::Print>("p0", Velmor::ActionTarget::Every, shown)}), 3.0);
    EXPECT_EQ(HumanPace::Seconds(GameMessage{"p0", GameAction::Of<Action::Print>("p0", Velmor::ActionTarget::Every, P::PrintPayload{})}), 0.0)
        << "a refusal is not shown for 3 s";
}

}  // namespace
}  // namespace VelmorServerTest
