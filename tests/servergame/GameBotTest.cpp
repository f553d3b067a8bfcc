// The bots' play over the pure rules: a careful bot hears a game's messages as a client does and
// its answers are fed back to the rules, so each case checks what the choice did to the game (a
// tile sold, bought, taken over, travelled to). Whole simulated games check the policies at large:
// the random one takes every decision kind, the careful one never goes bankrupt with tiles to sell.
#include "GameFixture.h"

#include "server/sim/BotPolicy.h"
#include "server/sim/GameBot.h"
#include "server/sim/Simulator.h"

#include "protocol/ActionPayloads.h"
#include "protocol/GameRequests.h"
#include "rules/Utility.h"

#include <map>
#include <optional>

namespace VelmorServerTest {
namespace {

namespace json = boost::json;
namespace P = Velmor::Protocol;
using Velmor::Action;
using Velmor::Common::Utility;

class GameBotPlay : public GameFixture {
public:
    // Tells the bot who owns what and how much cash each player holds, as the server's player
    // update does (the fixture sets the state directly).
    void TellPlayers(GameBot& bot) {
        P::PlayerInfoPayload info;
        info.info.emplace();
        for (int p = 0; p < static_cast<int>(s.players.size()); ++p) {
            P::PlayerInfoEntry entry{.id = Id(p), .marble = {P(p).cash}, .LandList = {}, .Total = {P(p).cash}};
            for (int t = 0; t < B().Size(); ++t)
                if (s.tiles[static_cast<std::size_t>(t)].owner == p) entry.LandList.push_back(B().At(t).ObjectID);
            info.info->push_back(std::move(entry));
        }
        bot.OnMessage(GameWire::Body(GameAction::Of<Action::PlayerInfo>(Id(0), Velmor::ActionTarget::Every, std::move(info))));
    }
    // The bot hears the messages logged since the last call; its request of `cmd` (end codes are
    // the fixture's Settle's) goes to the rules. False when it sent none.
    bool Answer(GameBot& bot, const std::string& cmd) {
        std::optional<json::object> asked;
        for (const auto& m : log)
            if (m.to.empty() || m.to == bot.UserId())
                for (auto& request : bot.OnMessage(m.body))
                    if (request.at("cmd").as_string() == cmd) asked = std::move(request);
        log.clear();
        if (!asked) return false;
        Feed(GameInput::Request(bot.UserId(), cmd, std::move(*asked)));
        Settle();
        return true;
    }
    std::int64_t LandPrice(const std::string& tile) const { return Utility::GetPrice(BUYIN, B().At(Tile(tile)), 0); }
    // A careful bot in p0's seat that knows the table as it stands; then p0 rolls (a, b).
    GameBot CarefulTurn(int a, int b) {
        GameBot bot(Id(0), B(), BUYIN, 1, BotPolicy::Careful);
        TellPlayers(bot);
        log.clear();
        Turn(a, b);
        return bot;
    }
};

// The smallest reserve a careful bot keeps: 6 % of the buy-in.
constexpr std::int64_t LEAST_RESERVE = GameFixture::BUYIN * 6 / 100;

TEST_F(GameBotPlay, ACarefulBotShortOfMoneySellsWhenItHasTilesAndOnlyThenGoesBankrupt) {
    for (const bool hasTile : {true, false}) {
        SCOPED_TRACE(hasTile ? "with a tile to sell" : "with nothing to sell");
        ToFirstTurn(2);
        Own(1, "Tile04", {0, 1, 2, 3, 6});
        if (hasTile) Own(0, "Tile13");
        P(0).cash = 1000;
        auto bot = CarefulTurn(1, 2);
        ASSERT_EQ(s.wait.decision, Decision::LackOfMarble);
        ASSERT_TRUE(Answer(bot, std::string(P::ShortfallRequest::CMD)));
        if (hasTile) {
            EXPECT_EQ(T("Tile13").owner, -1) << "sold to the bank";
            EXPECT_NE(LastAction(Action::Sell), nullptr);
        } else {
            EXPECT_TRUE(P(0).bankrupt);
        }
    }
}

TEST_F(GameBotPlay, ACarefulBotSpendsItsReserveOnlyForATileTowardsItsSet) {
    struct Case {
        const char* name;
        std::vector<std::string> own;     // p0's tiles before landing on Tile04 (group 1: Tile02, Tile04)
        std::vector<std::string> others;  // p1's
        bool buys;
    };
    const Case cases[] = {
        {"the tile completes its group", {"Tile02"}, {}, true},
        {"no other tile of the group", {}, {}, false},
        {"the group's other tile is another player's", {}, {"Tile02"}, false},
        {"a tile of another group owned", {"Tile05"}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToFirstTurn(2);
        for (const auto& t : c.own) Own(0, t);
        for (const auto& t : c.others) Own(1, t);
        // The land and less than the reserve besides.
        P(0).cash = LandPrice("Tile04") + LEAST_RESERVE - 1;
        auto bot = CarefulTurn(1, 2);
        ASSERT_EQ(s.wait.decision, Decision::Buy);
        ASSERT_TRUE(Answer(bot, std::string(P::BuyLandRequest::CMD)));
        EXPECT_EQ(T("Tile04").owner, c.buys ? 0 : -1);
    }
}

TEST_F(GameBotPlay, ACarefulBotBuildsOnlyAboveItsReserve) {
    ToFirstTurn(2);
    const auto tile = B().At(Tile("Tile04"));
    // Land and the first building, and the reserve: the second building would eat into it.
    P(0).cash = LandPrice("Tile04") + Utility::GetPrice(BUYIN, tile, 1) + LEAST_RESERVE;
    auto bot = CarefulTurn(1, 2);
    ASSERT_TRUE(Answer(bot, std::string(P::BuyLandRequest::CMD)));
    EXPECT_EQ(T("Tile04").owner, 0);
    EXPECT_EQ(T("Tile04").buildings, (std::array<std::int32_t, 7>{1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(P(0).cash, LEAST_RESERVE);
}

TEST_F(GameBotPlay, ACarefulBotTakesOverTheTileThatCompletesItsGroupAndNoOther) {
    for (const bool towardsSet : {true, false}) {
        SCOPED_TRACE(towardsSet ? "completes group 2" : "no tile of group 2 owned");
        ToFirstTurn(2);
        // Group 2 is Tile05, Tile07, Tile08; p0 lands on Tile08 from Tile05 (index 4 + 3).
        if (towardsSet) {
            Own(0, "Tile05");
            Own(0, "Tile07");
        }
        Own(1, "Tile08");
        Place(0, "Tile05");
        const auto toll = rules.Toll(s, Tile("Tile08"));
        const auto takeover = Utility::GetTakeOverPrice(BUYIN, B().At(Tile("Tile08")), T("Tile08").buildings);
        P(0).cash = toll + takeover + LEAST_RESERVE;   // short of three reserves beyond the price
        auto bot = CarefulTurn(1, 2);
        ASSERT_EQ(s.wait.decision, Decision::Takeover);
        ASSERT_TRUE(Answer(bot, std::string(P::TakeoverRequest::CMD)));
        EXPECT_EQ(T("Tile08").owner, towardsSet ? 0 : 1);
        EXPECT_NE(s.phase, Phase::Over) << "one group is no win";
    }
}

TEST_F(GameBotPlay, ACarefulBotPicksTheFreeTileThatCompletesItsGroup) {
    struct Case {
        const char* name;
        std::string from;   // p0 lands from here with a roll of 1 + 3
        std::string cmd;    // the question answered
    };
    const Case cases[] = {
        {"the auction's land", "Tile29", std::string(P::AuctionLandRequest::CMD)},    // lands on the start
        {"the world tour's destination", "Tile21", std::string(P::WorldTourRequest::CMD)},   // lands on the world tour
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToFirstTurn(2);
        Own(0, "Tile05");
        Own(0, "Tile07");
        Place(0, c.from);
        auto bot = CarefulTurn(1, 3);
        ASSERT_EQ(s.wait.kind, WaitKind::Decision);
        ASSERT_TRUE(Answer(bot, c.cmd));
        if (c.cmd == std::string(P::AuctionLandRequest::CMD)) EXPECT_EQ(s.auction.tile, Tile("Tile08"));
        else EXPECT_EQ(P(0).position, Tile("Tile08"));
    }
}

TEST(BotPolicies, ReadFromTheCommandLine) {
    using VelmorServer::BotPolicy;
    using VelmorServer::ParseBotPolicies;
    EXPECT_EQ(ParseBotPolicies("careful"), std::vector<BotPolicy>{BotPolicy::Careful});
    EXPECT_EQ(ParseBotPolicies("random"), std::vector<BotPolicy>{BotPolicy::Random});
    EXPECT_EQ(ParseBotPolicies("careful,random,careful,careful"),
              (std::vector<BotPolicy>{BotPolicy::Careful, BotPolicy::Random, BotPolicy::Careful, BotPolicy::Careful}));
    for (const char* bad : {"", "Careful", "careful,", ",random", "careful random", "greedy"}) EXPECT_FALSE(ParseBotPolicies(bad)) << bad;
}

TEST(BotPolicies, RandomBotsTakeEveryDecisionKindAndCarefulOnesNeverGoBankruptWithTilesToSell) {
    const VelmorServer::GameRules rules(VelmorServer::Board::BuiltIn(), VelmorServer::GameOptions{});
    const VelmorServer::Simulator simulator(rules);
    std::map<std::string, int> random;
    std::map<std::string, int> careful;
    int landmarks = 0;
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        for (const auto& [what, n] : simulator.Play(seed, 4, {VelmorServer::BotPolicy::Random}).choices) random[what] += n;
        const auto report = simulator.Play(seed, 4, {VelmorServer::BotPolicy::Careful});
        EXPECT_TRUE(report.ended && report.violations.empty()) << "seed " << seed;
        for (const auto& [what, n] : report.choices) careful[what] += n;
        landmarks += report.rules.contains("landmarks") ? 1 : 0;
    }
    for (const char* kind : {"buy", "build", "landmark", "decline_buy", "resort", "decline_resort", "takeover", "decline_takeover",
                             "sell", "bankrupt", "bankrupt_with_tiles", "escape_dice", "escape_marble", "escape_card", "keep_card",
                             "drop_card", "passive_card", "use_card", "keep_card_unused", "olympic", "decline_olympic", "world_tour",
                             "auction_pick", "bid", "auction_give_up", "auction_pass"})
        EXPECT_GT(random[kind], 0) << "the random bots never chose " << kind;
    EXPECT_EQ(careful["bankrupt_with_tiles"], 0);
    EXPECT_GT(careful["sell"], 0);
    EXPECT_GT(landmarks, 0) << "careful bots build landmarks";
}

TEST(BotPolicies, EachSeatPlaysItsOwnPolicy) {
    const VelmorServer::GameRules rules(VelmorServer::Board::BuiltIn(), VelmorServer::GameOptions{});
    const VelmorServer::Simulator simulator(rules);
    // The list repeats over the seats: careful, random, careful, random.
    std::vector<std::map<std::string, int>> seats(4);
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        const auto report = simulator.Play(seed, 4, {VelmorServer::BotPolicy::Careful, VelmorServer::BotPolicy::Random});
        ASSERT_EQ(report.seatChoices.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
            for (const auto& [what, n] : report.seatChoices[i]) seats[i][what] += n;
    }
    // Only a random bot goes bankrupt with tiles to sell, drops a card or declines the olympics.
    for (const char* kind : {"bankrupt_with_tiles", "drop_card", "decline_olympic"}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(seats[0][kind] + seats[2][kind], 0);
        EXPECT_GT(seats[1][kind], 0);
        EXPECT_GT(seats[3][kind], 0);
    }
}

}  // namespace
}  // namespace VelmorServerTest
