// The game as it stands, for a player who takes a held seat back: every owned tile with what
// stands on it, the olympic host, each piece in play on its tile, the money and lands, the order
// and whose turn it is; and the step that asks a decision says where its question begins.
#include "GameFixture.h"

#include <boost/json/serialize.hpp>

#include <map>

namespace VelmorServerTest {
namespace {

namespace json = boost::json;
using Velmor::Action;

class Snapshot : public GameFixture {
public:
    std::vector<WireMessage> Taken() const {
        std::vector<WireMessage> out;
        for (const auto& m : rules.Snapshot(s)) out.push_back({m.to, GameWire::Body(m)});
        return out;
    }
    static bool IsAction(const json::object& m, Action a) {
        return m.at("cmd") == "bct_action" && m.at("action").as_int64() == Velmor::ToInt(a);
    }
};

TEST_F(Snapshot, ItHoldsTheGameAsItStandsAndChangesNothing) {
    ToFirstTurn(4);
    P(3).bankrupt = true;   // out, still seated
    Own(0, "Tile04", {0, 1, 2});
    Own(1, "Tile05");
    s.olympicTile = Tile("Tile04");
    T("Tile04").olympicRatio = 2.0;
    Place(1, "Tile13");
    P(0).cash = 12345;
    Feed(GameInput::Left("p2"));
    Settle();
    ASSERT_EQ(s.wait.decision, Decision::TurnDice);
    const GameState before = s;
    const auto messages = Taken();
    EXPECT_TRUE(s == before);

    std::map<std::string, std::string> owners, pieces;
    std::map<std::string, std::string> standing;
    std::map<std::string, std::int64_t> cash;
    std::vector<std::string> order;
    std::string olympic;
    bool turn = false;
    std::vector<std::string> out;
    for (const auto& [to, m] : messages) {
        EXPECT_TRUE(to.empty());
        const std::string cmd(m.at("cmd").as_string());
        if (cmd == "bct_order_list") order.push_back(std::string(m.at("order_list").at("0").as_string()));
        if (cmd == "bct_buy_land") {
            owners[std::string(m.at("landid").as_string())] = std::string(m.at("owner").as_string());
            standing[std::string(m.at("landid").as_string())] = json::serialize(m.at("buildinglevel"));
        }
        if (cmd == "bct_olympic") olympic = std::string(m.at("landid").as_string()) + "@" + json::serialize(m.at("ratio"));
        if (cmd == "bct_turn") turn = true;
        if (IsAction(m, Action::Move)) {
            const auto& path = m.at("arg").at("moveList").as_array();
            ASSERT_EQ(path.size(), 1u) << "a piece jumps to its tile";
            pieces[std::string(m.at("owner").as_string())] = std::string(path[0].as_string());
        }
        if (IsAction(m, Action::Bankrupt)) {
            out.push_back(std::string(m.at("owner").as_string()));
            EXPECT_TRUE(m.at("arg").at("landinfo").as_array().empty());
        }
        if (IsAction(m, Action::PlayerInfo))
            for (const auto& e : m.at("arg").at("info").as_array()) cash[std::string(e.at("id").as_string())] = e.at("marble").as_int64();
    }
    EXPECT_EQ(order, std::vector<std::string>{"p0"});
    EXPECT_EQ(owners, (std::map<std::string, std::string>{{"Tile04", "p0"}, {"Tile05", "p1"}}));
    EXPECT_EQ(standing["Tile04"], "[0,1,2]");
    EXPECT_EQ(olympic, "Tile04@2E0");
    EXPECT_EQ(pieces, (std::map<std::string, std::string>{{"p0", "Tile01"}, {"p1", "Tile13"}})) << "no piece for one who is out";
    EXPECT_EQ(out, std::vector<std::string>{"p3"}) << "the bankrupt player still seated, not the one who left";
    EXPECT_EQ(cash["p0"], 12345);
    EXPECT_FALSE(turn) << "the turn's dice question says whose turn it is";
    EXPECT_NE(std::find_if(messages.begin(), messages.end(), [](const auto& m) { return IsAction(m.body, Action::TileInfo); }), messages.end());

    // Another question open: whose turn it is comes with the game.
    P(0).cash = BUYIN;
    Roll(2, 3);
    Send(0, "req_turn_dice");
    Settle();
    ASSERT_EQ(s.wait.kind, WaitKind::Decision);
    ASSERT_EQ(s.wait.decision, Decision::Buy) << "p0 lands on free land";
    bool named = false;
    for (const auto& [to, m] : Taken()) named = named || (m.at("cmd") == "bct_turn" && m.at("turn_owner").as_string() == Id(s.current));
    EXPECT_TRUE(named) << "turn of " << s.current;
}

TEST_F(Snapshot, TheStepThatAsksADecisionSaysWhereItsQuestionBegins) {
    ToFirstTurn(2);
    Roll(1, 2);
    Send(0, "req_turn_dice");
    // The dice's end codes, then the walk's: the walk's last code runs the landing, which asks.
    StepResult last;
    for (int guard = 0; guard < 20 && s.wait.kind == WaitKind::EndCodes; ++guard) {
        const auto codes = s.wait.codes;
        for (const auto& [p, code] : codes)
            last = rules.Step(s, GameInput::Request(Id(p), "noti_action_end", {{"cmd", "noti_action_end"}, {"EAction", std::to_string(Velmor::ToInt(code))}}));
    }
    ASSERT_EQ(s.wait.decision, Decision::Buy);
    ASSERT_TRUE(last.question.has_value());
    ASSERT_LT(*last.question, last.messages.size());
    const auto first = GameWire::Body(last.messages[*last.question]);
    EXPECT_TRUE(IsAction(first, Action::Buy)) << json::serialize(first);
    // A step that asks nothing new says nothing.
    const auto bid = rules.Step(s, GameInput::Request("p1", "noti_action_end", {{"cmd", "noti_action_end"}, {"EAction", "1"}}));
    EXPECT_FALSE(bid.question.has_value());
}

}  // namespace
}  // namespace VelmorServerTest
