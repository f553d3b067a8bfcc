// Flows that a game reaches seldom: the olympics held twice, moved and moved off a host that is
// gone; the world-tour trip after the pick; what a client is told of a sold tile; tolls owed to a
// player who has left; a takeover that wins the game; the ranking at the turn limit; and a step
// that never comes to a wait.
#include "servergame/GameFixture.h"

#include "core/CardCode.h"
#include "core/eGameResult.h"
#include "rules/Utility.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace VelmorServerTest {
namespace {

using Velmor::Action;
using Velmor::CardCode;
using Velmor::ToInt;
namespace json = boost::json;

class RareFlows : public GameFixture {
public:
    RareFlows() = default;
    explicit RareFlows(const GameOptions& options) : GameFixture(options) {}

    // Plays on until player `p` is asked for the dice. The others' turns go to free Tile04 from
    // the start, and its offer times out (declined), so their turns change nothing.
    void ToTurnOf(int p) {
        for (int guard = 0; guard < 200 && s.phase != Phase::Over; ++guard) {
            if (s.wait.kind == WaitKind::EndCodes) {
                Settle();
                continue;
            }
            if (s.wait.decision == Decision::TurnDice) {
                if (s.current == p) return;
                Place(s.current, "Tile01");
                Turn(1, 2);
                continue;
            }
            ASSERT_NE(s.wait.kind, WaitKind::None);
            Feed(GameInput::Timeout(s.wait.seq));
        }
        ASSERT_EQ(s.phase, Phase::Over) << "never the turn of p" << p;
    }
    // Player `p` lands on the olympics (from Tile13) and names `host`.
    void HoldOlympics(int p, const std::string& host) {
        ToTurnOf(p);
        Place(p, "Tile13");
        Turn(1, 3);
        ASSERT_EQ(s.wait.decision, Decision::Olympic);
        Send(p, "req_olympic", {{"landid", host}, {"action", "0"}});
        Settle();
    }
    // Player `p` draws `card` on Tile12 and plays it.
    void DrawAndPlay(int p, CardCode card) {
        ToTurnOf(p);
        s.scriptedCards.push_back(ToInt(card));
        Place(p, "Tile01");
        Turn(5, 6);
        ASSERT_EQ(s.wait.decision, Decision::CollectCard);
        Send(p, "req_collect_card", {{"action", "9"}});
        Settle();
    }
    std::int64_t SalePrice(const std::string& tile, std::vector<std::int32_t> buildings) const {
        return Velmor::Common::Utility::GetSalePrice(BUYIN, B().At(Tile(tile)), buildings);
    }
    // The entry of `tile` in the last "TileInfo" action of the log, or null.
    const json::object* TileInfoOf(const std::string& tile) const {
        const auto* info = LastAction(Action::TileInfo);
        if (info == nullptr) return nullptr;
        for (const auto& entry : info->at("arg").at("info").as_array())
            if (entry.at("landID").as_string() == tile) return &entry.as_object();
        return nullptr;
    }
    std::vector<std::string> LandsIn(const json::object& playerInfo, const std::string& id) const {
        for (const auto& entry : playerInfo.at("arg").at("info").as_array())
            if (entry.at("id").as_string() == id) {
                std::vector<std::string> lands;
                for (const auto& land : entry.at("LandList").as_array()) lands.emplace_back(land.as_string());
                return lands;
            }
        return {};
    }
};

TEST_F(RareFlows, TheOlympicsTwiceOnOneHostThenElsewhereAndOffHostsThatAreGone) {
    ToFirstTurn(3);
    Own(0, "Tile02");
    Own(0, "Tile05", {0, 1, 2, 3});   // p0's richest tile, which a sale card takes
    Own(0, "Tile10");
    Own(1, "Tile13");
    struct Case {
        const char* name;
        std::function<void(RareFlows&)> before;   // what happens to the host in between
        int player;
        const char* host;
        double ratio;
        std::optional<std::string> previous;      // named so the clients clear it, at ×1
    };
    const std::vector<Case> cases = {
        {"a first host", nullptr, 0, "Tile02", 2.0, std::nullopt},
        {"the same host again", nullptr, 0, "Tile02", 4.0, std::nullopt},
        {"elsewhere", nullptr, 0, "Tile05", 2.0, "Tile02"},
        {"after the host was sold", [](RareFlows& f) { f.DrawAndPlay(1, CardCode::__Sale); }, 0, "Tile10", 2.0, "Tile05"},
        {"by another player", nullptr, 1, "Tile13", 2.0, "Tile10"},
        {"after the host's owner left", [](RareFlows& f) { f.Feed(GameInput::Left("p1")); }, 0, "Tile02", 2.0, "Tile13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before) c.before(*this);
        log.clear();
        HoldOlympics(c.player, c.host);
        const auto* held = Last("bct_olympic");
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->at("landid").as_string(), c.host);
        EXPECT_EQ(held->at("ratio").as_double(), c.ratio);
        EXPECT_EQ(T(c.host).olympicRatio, c.ratio);
        if (c.previous) {
            ASSERT_TRUE(held->contains("previous_olympic"));
            EXPECT_EQ(held->at("previous_olympic").at("landid").as_string(), *c.previous);
            EXPECT_EQ(held->at("previous_olympic").at("ratio").as_double(), 1.0);
            EXPECT_EQ(T(*c.previous).olympicRatio, 1.0);
        } else {
            EXPECT_FALSE(held->contains("previous_olympic"));
        }
    }
    EXPECT_EQ(T("Tile05").owner, -1) << "the sale card took the host";
    EXPECT_TRUE(P(1).bankrupt);
}

TEST_F(RareFlows, TheWorldTourWalksToThePickedTileAndPlaysItsLanding) {
    struct Case {
        const char* destination;
        bool salary;   // the walk passes the start
        std::function<void(RareFlows&)> check;
    };
    const std::vector<Case> cases = {
        {"Tile04", true, [](RareFlows& f) { EXPECT_NE(f.LastAction(Action::Buy), nullptr) << "free land is offered"; }},
        {"Tile29", false,
         [](RareFlows& f) {
             const auto* pay = f.LastAction(Action::Pay);
             ASSERT_NE(pay, nullptr) << "the owner's toll";
             EXPECT_EQ(pay->at("arg").at("to").as_string(), "p1");
             EXPECT_EQ(f.P(1).cash, BUYIN + f.rules.Toll(f.s, f.Tile("Tile29")));
         }},
        {"Tile01", true, [](RareFlows& f) { EXPECT_EQ(f.s.wait.decision, Decision::AuctionPick) << "the start's auction"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destination);
        ToFirstTurn(2);
        Own(1, "Tile29");
        Place(0, "Tile21");
        Turn(1, 3);   // the world tour
        ASSERT_EQ(s.wait.decision, Decision::WorldTour);
        log.clear();
        Send(0, "req_world_tour", {{"landid", c.destination}});
        Settle();
        const auto* move = LastAction(Action::Move);
        ASSERT_NE(move, nullptr);
        const auto& path = move->at("arg").at("moveList").as_array();
        const int ahead = (Tile(c.destination) - Tile("Tile25") + B().Size()) % B().Size();
        EXPECT_EQ(static_cast<int>(path.size()), ahead == 0 ? B().Size() : ahead) << "a walk along the board";
        EXPECT_EQ(path.back().as_string(), c.destination);
        EXPECT_EQ(B().At(P(0).position).ObjectID, c.destination);
        EXPECT_EQ(move->at("arg").as_object().contains("salary"), c.salary);
        c.check(*this);
    }
}

// A client that acts on no sale notice learns of a sale from the tile and player lists that
// follow it: the tile without its monopoly mark or multiplier, and gone from the seller's lands.
TEST_F(RareFlows, EverySaleIsFollowedByTheTileAndPlayerListsWithoutTheTile) {
    struct Case {
        const char* name;
        std::function<void(RareFlows&)> play;
        const char* seller;
        std::vector<std::string> group;   // the seller's whole colour group, a tile of which is sold
        std::function<void(RareFlows&)> check;
    };
    const std::vector<Case> cases = {
        {"to cover a toll",
         [](RareFlows& f) {
             f.Own(0, "Tile02");
             f.Own(0, "Tile04");
             f.Own(1, "Tile05", {0, 1, 2, 3});
             f.P(0).cash = 10;
             f.Place(0, "Tile02");
             f.Turn(1, 2);
             ASSERT_EQ(f.s.wait.decision, Decision::LackOfMarble);
             f.Send(0, "req_lackofmarble", {{"action", "7"}});
             f.Settle();
         },
         "p0", {"Tile02", "Tile04"}, nullptr},
        {"by a sale card",
         [](RareFlows& f) {
             f.Own(1, "Tile10", {0, 1});
             f.Own(1, "Tile11");
             f.DrawAndPlay(0, CardCode::__Sale);
         },
         "p1", {"Tile10", "Tile11"},
         [](RareFlows& f) { EXPECT_EQ(f.T("Tile10").owner, -1) << "the richest tile of another"; }},
        {"by a reflect card against a sale card",
         [](RareFlows& f) {
             f.Own(0, "Tile02");
             f.Own(0, "Tile04", {0, 1});
             f.Own(1, "Tile13", {0, 1});
             f.P(1).card = CardCode::__Reflect;
             f.DrawAndPlay(0, CardCode::__Sale);
         },
         "p0", {"Tile02", "Tile04"},
         [](RareFlows& f) {
             EXPECT_EQ(f.T("Tile13").owner, 1) << "the attack is turned back";
             EXPECT_EQ(f.T("Tile04").owner, -1) << "on the attacker's top tile";
             EXPECT_EQ(f.P(0).cash, BUYIN + f.SalePrice("Tile04", {1, 1, 0, 0, 0, 0, 0}));
             EXPECT_EQ(f.P(1).card, CardCode::EMPTY) << "the reflect card is spent";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToFirstTurn(2);
        log.clear();
        c.play(*this);
        std::vector<std::string> sold;
        for (std::size_t i = 0; i < log.size(); ++i) {
            const auto& b = log[i].body;
            if (b.at("cmd").as_string() != "bct_action" || b.at("action").as_int64() != ToInt(Action::Sell)) continue;
            EXPECT_EQ(b.at("owner").as_string(), c.seller);
            const std::string tile(b.at("arg").at("landid").as_string());
            sold.push_back(tile);
            // The lists follow the sale in the same step, before anything else is asked.
            bool tileInfo = false;
            bool playerInfo = false;
            for (std::size_t j = i + 1; j < log.size() && !(tileInfo && playerInfo); ++j) {
                const auto& next = log[j].body;
                if (next.at("cmd").as_string() != "bct_action") continue;
                const auto action = next.at("action").as_int64();
                if (action == ToInt(Action::TileInfo) && !tileInfo) {
                    tileInfo = true;
                    for (const auto& entry : next.at("arg").at("info").as_array()) {
                        const std::string id(entry.at("landID").as_string());
                        if (id == tile) {
                            EXPECT_EQ(entry.at("ratio").as_double(), 1.0) << id;
                        }
                        if (std::find(c.group.begin(), c.group.end(), id) != c.group.end()) {
                            EXPECT_FALSE(entry.at("IsMonopoly").as_bool()) << id;
                        }
                    }
                }
                if (action == ToInt(Action::PlayerInfo) && !playerInfo) {
                    playerInfo = true;
                    const auto lands = LandsIn(next, c.seller);
                    EXPECT_EQ(std::find(lands.begin(), lands.end(), tile), lands.end()) << tile;
                }
            }
            EXPECT_TRUE(tileInfo) << tile;
            EXPECT_TRUE(playerInfo) << tile;
            EXPECT_EQ(T(tile).owner, -1);
        }
        EXPECT_FALSE(sold.empty());
        if (c.check) c.check(*this);
    }
}

// The owner leaves while the payer is asked about the toll (short of money, or holding a toll
// card): the toll is void, whatever the answer; nothing is sold, paid or spent for it.
TEST_F(RareFlows, ATollOwedToAPlayerWhoHasLeftIsVoid) {
    struct Case {
        const char* name;
        Decision question;
        const char* cmd;   // the answer; none: the question times out
        const char* action;
    };
    const std::vector<Case> cases = {
        {"short, selling", Decision::LackOfMarble, "req_lackofmarble", "7"},
        {"short, going bankrupt", Decision::LackOfMarble, "req_lackofmarble", "8"},
        {"short, silent", Decision::LackOfMarble, nullptr, nullptr},
        {"using the half-toll card", Decision::UseTollCard, "req_using_card", "0"},
        {"silent about the card", Decision::UseTollCard, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToFirstTurn(3);
        Own(0, "Tile10");
        Own(1, "Tile04", {0, 1, 2, 3});
        if (c.question == Decision::LackOfMarble) P(0).cash = 10;
        else P(0).card = CardCode::Tollhalf;
        const auto cash = P(0).cash;
        Turn(1, 2);
        ASSERT_EQ(s.wait.decision, c.question);
        log.clear();
        Feed(GameInput::Left("p1"));
        if (c.cmd != nullptr) {
            EXPECT_FALSE(Send(0, c.cmd, {{"action", c.action}}).refused);
        } else {
            Feed(GameInput::Timeout(s.wait.seq));
        }
        Settle();
        EXPECT_TRUE(P(1).bankrupt);
        EXPECT_FALSE(P(0).bankrupt);
        EXPECT_EQ(P(0).cash, cash);
        EXPECT_EQ(T("Tile10").owner, 0) << "nothing sold";
        if (c.question == Decision::UseTollCard) {
            EXPECT_EQ(P(0).card, CardCode::Tollhalf) << "the card is kept";
        }
        EXPECT_EQ(LastAction(Action::Pay), nullptr);
        EXPECT_EQ(LastAction(Action::Sell), nullptr);
        EXPECT_NE(s.phase, Phase::Over);
    }
}

// The pick offers free resorts as well as free land (the tiles the client lifts); the winner
// holds the resort as if bought.
TEST_F(RareFlows, AFreeResortCanBeAuctioned) {
    ToFirstTurn(2);
    Own(1, "Tile14");
    Place(0, "Tile29");
    Turn(1, 3);   // onto the start
    ASSERT_EQ(s.wait.decision, Decision::AuctionPick);
    EXPECT_FALSE(Send(0, "req_select_auction_land", {{"landid", "Tile06"}}).refused);
    const auto* opened = LastAction(Action::Auction);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->at("arg").at("landid").as_string(), "Tile06");
    const auto price = Velmor::Common::Utility::GetPrice(BUYIN, B().At(Tile("Tile06")), 0);
    EXPECT_EQ(I(opened->at("arg").at("opening_price")), price / 2);
    Send(1, "req_auction", {{"action", "4"}});
    Send(0, "req_auction", {{"action", "3"}});
    Send(1, "req_auction", {{"action", "0"}});
    Settle();
    EXPECT_EQ(T("Tile06").owner, 1);
    EXPECT_EQ(T("Tile06").buildings[0], 1);
    EXPECT_EQ(P(1).cash, BUYIN - price / 2 - std::max<std::int64_t>(1, price / 10));
    const auto* entry = TileInfoOf("Tile06");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->at("ratio").as_double(), 2.0) << "the second resort of its owner";
}

TEST_F(RareFlows, ATakeoverThatCompletesAThirdColourGroupWinsTheGame) {
    ToFirstTurn(2);
    for (const char* tile : {"Tile02", "Tile04", "Tile05", "Tile07", "Tile08", "Tile13", "Tile15"}) Own(0, tile);
    Own(1, "Tile16");
    Place(0, "Tile13");
    Turn(1, 2);   // p1's Tile16: the toll, then the takeover offer
    ASSERT_EQ(s.wait.decision, Decision::Takeover);
    EXPECT_EQ(s.phase, Phase::Play) << "two groups and most of a third win nothing yet";
    Send(0, "req_takeover", {{"landid", "Tile16"}, {"action", "0"}});
    Settle();
    const auto* result = LastAction(Action::Result);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->at("arg").at("win").as_string(), "p0");
    EXPECT_EQ(s.result, ToInt(Velmor::eGameResult::Monopoly_Color));
    EXPECT_EQ(T("Tile16").owner, 0);
}

GameOptions ThreeTurns() {
    GameOptions options;
    options.maxTurns = 3;
    return options;
}

class TurnLimit : public RareFlows {
public:
    TurnLimit() : RareFlows(ThreeTurns()) {}
};

// At the limit the players still in are ranked by their total assets (cash and tiles), those out
// after them, the last to fall first; the richest wins.
TEST_F(TurnLimit, TheGameEndsRankedByTotalAssets) {
    ToFirstTurn(4);
    Own(1, "Tile32", {0, 1, 2, 3, 4});   // p1: the most in tiles
    Own(3, "Tile29", {0, 1, 2, 3});      // p3: more than p0, less than p1
    Feed(GameInput::Left("p2"));
    for (int guard = 0; guard < 50 && s.phase != Phase::Over; ++guard) {
        if (s.wait.decision == Decision::TurnDice) ToTurnOf(s.current == 0 ? 1 : 0);
        else if (s.wait.kind == WaitKind::EndCodes) Settle();
        else Feed(GameInput::Timeout(s.wait.seq));
    }
    ASSERT_EQ(s.phase, Phase::Over);
    EXPECT_EQ(s.turnCount, 3);
    EXPECT_EQ(s.result, ToInt(Velmor::eGameResult::None));
    const auto* result = LastAction(Action::Result);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->at("arg").at("win").as_string(), "p1");
    const auto& rank = result->at("arg").at("Rank").as_array();
    std::vector<std::string> order;
    for (std::size_t i = 0; i < rank.size(); ++i) {
        const int p = rules.PlayerIndex(s, rank[i].at("id").as_string());
        order.push_back(Id(p));
        EXPECT_EQ(I(rank[i].at("rank")), static_cast<std::int64_t>(i));
        EXPECT_EQ(I(rank[i].at("marble")), rules.TotalAssets(s, p));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"p1", "p3", "p0", "p2"}));
}

// A fault that keeps the agenda running without a wait ends the turn there, says so, and the
// game goes on with the next player's dice.
TEST_F(RareFlows, AStepThatNeverWaitsEndsTheTurnWithAnError) {
    ToFirstTurn(2);
    Roll(1, 2);
    Send(0, "req_turn_dice");
    ASSERT_EQ(s.wait.kind, WaitKind::EndCodes);
    s.agenda.insert(s.agenda.begin(), 10001, Step{StepKind::CheckWin});   // steps that never wait
    const auto codes = s.wait.codes;
    for (std::size_t i = 0; i + 1 < codes.size(); ++i) Code(codes[i].first, codes[i].second);
    const auto last = rules.Step(
        s, GameInput::Request(Id(codes.back().first), "noti_action_end",
                              {{"cmd", "noti_action_end"}, {"EAction", std::to_string(ToInt(codes.back().second))}}));
    EXPECT_FALSE(last.refused);
    EXPECT_NE(last.error.find("the turn of p0 ends"), std::string::npos) << last.error;
    EXPECT_TRUE(s.agenda.empty());
    EXPECT_EQ(s.wait.decision, Decision::TurnDice);
    EXPECT_EQ(s.current, 1);
}

}  // namespace
}  // namespace VelmorServerTest
