// Whole games on the real server: TLS clients on loopback sign in, meet in a room, start, and
// play to the result with bots answering every question; a client that falls silent mid-game
// does not stop the others. The finished game is stored and its replay file plays it again.
#include "server/TestServer.h"

#include "server/game/GameReplay.h"
#include "server/game/link/GameRecords.h"
#include "server/sim/GameBot.h"

#include "core/Action.h"
#include "core/EnumName.h"
#include "core/UserAction.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>

namespace VelmorServerTest {
namespace {

namespace json = boost::json;
using VelmorServer::Board;
using VelmorServer::GameBot;

constexpr std::int64_t BUYIN = 100000;
// Short auctions, so that one that the bots let run costs little time. The replay check uses it too:
// the auction's length shows in its clock messages.
constexpr int AUCTION_SECONDS = 2;

struct Seat {
    std::unique_ptr<WsTestClient> client;
    std::string id;
    std::unique_ptr<GameBot> bot;
    bool silent = false;     // stops answering once `silentAfter` messages of the game have come
    int silentAfter = -1;
    bool bidsByHand = false;  // its bot's auction answers are not sent: the test bids for it
    bool heldARaise = false;  // and one of them was a raise (the player can afford to bid)
    int seen = 0;
    bool result = false;
    std::string winner;
    // Answers every purchase offer put to it with a level that does not exist.
    bool stubborn = false;
    std::vector<int> refusedInTurn;   // its refused purchases, per turn of its own
};

// A print answering a refused request of `cmd`.
bool IsRefusalOf(const json::object& m, std::string_view cmd) {
    if (m.at("cmd") != "bct_action" || m.at("action").as_int64() != Velmor::ToInt(Velmor::Action::Print)) return false;
    const auto* refused = m.at("arg").as_object().if_contains("cmd");
    return refused != nullptr && refused->is_string() && refused->get_string() == cmd;
}

bool IsOfferTo(const json::object& m, const std::string& id) {
    const auto* owner = m.if_contains("owner");
    if (m.at("cmd") != "bct_action" || owner == nullptr || !owner->is_string() || owner->get_string() != id) return false;
    const auto action = m.at("action").as_int64();
    return action == Velmor::ToInt(Velmor::Action::Buy) || action == Velmor::ToInt(Velmor::Action::Upgrade);
}

bool IsAction(const json::object& m, Velmor::Action action) {
    return m.at("cmd") == "bct_action" && m.at("action").as_int64() == Velmor::ToInt(action);
}

bool IsResult(const json::object& m) { return IsAction(m, Velmor::Action::Result); }

// A whole number as the server writes it, or as text in a request.
std::int64_t Whole(const json::value& v) { return v.is_string() ? std::stoll(std::string(v.as_string())) : v.as_int64(); }

class ServerGames : public ::testing::Test {
protected:
    // With a silent seat the waits are short, so that its silence costs little time; otherwise
    // they are long enough that no answer of a busy test machine comes too late.
    void Play(int players, int silentSeat, std::chrono::seconds limit, int stubbornSeat = -1) {
        const bool fast = silentSeat >= 0 || stubbornSeat >= 0;
        Meet(players, silentSeat, [fast](VelmorServer::ServerConfig& c) {
            c.endCodeTimeoutMs = fast ? 40 : 5000;
            c.decisionTimeoutMs = fast ? 80 : 10000;
            c.auctionSeconds = AUCTION_SECONDS;
            // The bots answer at machine speed through auctions a few seconds apart: a person's
            // allowance would refuse some of their bids.
            c.auctionBidsPerSecond = 100;
        }, stubbornSeat);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            bool all = true;
            for (auto& s : seats) {
                while (auto m = s.client->Next(std::chrono::milliseconds(1))) Answer(s, *m);
                all = all && s.result;
            }
            if (all) break;
        }
        serverPtr->Stop();
    }
    // A server configured by `adjust`, and `players` clients with bots signed in, seated in one
    // room and into its started game (each bot has heard "enter_game").
    void Meet(int players, int silentSeat, const std::function<void(VelmorServer::ServerConfig&)>& adjust,
              int stubbornSeat = -1) {
        serverPtr = std::make_unique<TestServer>(adjust);
        auto& server = *serverPtr;
        server.Start();
        for (int i = 0; i < players; ++i) {
            auto [client, user] = SignIn(server, "2000000000" + std::to_string(i), "Gamer" + std::to_string(i));
            Seat seat;
            seat.client = std::move(client);
            seat.id = std::string(user.at("id").as_string());
            seats.push_back(std::move(seat));
            seats.back().bot = std::make_unique<GameBot>(seats.back().id, Board::BuiltIn(), BUYIN, 77 + static_cast<std::uint64_t>(i));
            if (i == silentSeat) seats.back().silentAfter = 40;
            seats.back().stubborn = i == stubbornSeat;
        }
        for (auto& s : seats) {
            s.client->Send(Msg("enterlobby", {{"id", "x"}}));
            s.client->Expect("enterlobby");
        }
        seats[0].client->Send(Msg("makeroom", {{"id", "x"}, {"title", "Game"}, {"buyin", std::to_string(BUYIN)},
                                               {"maximumUser", std::to_string(players)}, {"map", "Basic"}}));
        const auto made = seats[0].client->SkipTo("makeroom");
        const std::string roomId(made.at("roominfo").at("id").as_string());
        for (std::size_t i = 1; i < seats.size(); ++i) {
            seats[i].client->Send(Msg("joinroom", {{"id", roomId}}));
            seats[i].client->SkipTo("joinroom");
        }
        for (auto& s : seats) s.client->Send(Msg("ready_game", {{"state", "set"}}));
        seats[0].client->SkipTo("ready_all");
        seats[0].client->Send(Msg("start_game"));
        for (auto& s : seats) Answer(s, s.client->SkipTo("enter_game"));
    }
    TestServer& Server() { return *serverPtr; }
    // A server that fills free seats with its own bots.
    TestServer& StartWithBots() {
        serverPtr = std::make_unique<TestServer>([](VelmorServer::ServerConfig& c) {
            c.fillBots = true;
            c.auctionSeconds = AUCTION_SECONDS;
            // The bots answer at machine speed through auctions a few seconds apart: a person's
            // allowance would refuse some of their bids.
            c.auctionBidsPerSecond = 100;
        });
        serverPtr->Start();
        return *serverPtr;
    }

    void Answer(Seat& s, const json::object& m) {
        ++s.seen;
        if (m.at("cmd") == "bct_action" && IsResult(m)) {
            s.result = true;
            s.winner = std::string(m.at("arg").at("win").as_string());
        }
        if (m.at("cmd") == "bct_action" && m.at("action").as_int64() == Velmor::ToInt(Velmor::Action::Print) &&
            m.at("arg").as_object().contains("cmd"))
            refusals.push_back(json::serialize(m));
        if (s.silentAfter >= 0 && s.seen > s.silentAfter) s.silent = true;
        if (s.stubborn) {
            if (m.at("cmd") == "bct_turn" && m.at("turn_owner") == json::value(s.id)) s.refusedInTurn.push_back(0);
            if (IsRefusalOf(m, "req_buy_land") && !s.refusedInTurn.empty()) ++s.refusedInTurn.back();
        }
        for (const auto& other : seats)
            if (other.stubborn && &other != &s && IsOfferTo(m, other.id)) ++offersSeenByOthers;
        if (s.stubborn && IsOfferTo(m, s.id)) {
            ++offersToStubborn;
            s.bot->OnMessage(m);
            s.client->Send(json::object{{"cmd", "req_buy_land"},
                                        {"buildinglevel", json::array{"7"}},
                                        {"landid", m.at("arg").at("tileID")}});
            return;
        }
        auto answers = s.bot->OnMessage(m);
        if (s.silent) return;
        for (auto& a : answers) {
            if (s.bidsByHand && a.at("cmd") == "req_auction") {
                s.heldARaise = s.heldARaise || Whole(a.at("action")) == Velmor::ToInt(Velmor::UserAction::UpPrice);
                continue;
            }
            s.client->Send(a);
        }
    }

    std::unique_ptr<TestServer> serverPtr;
    std::vector<Seat> seats;
    std::vector<std::string> refusals;
    int offersToStubborn = 0;
    int offersSeenByOthers = 0;   // of the offers to the stubborn seat, counted once per other seat
};

TEST_F(ServerGames, FourClientsPlayToTheResultAndTheGameIsRecorded) {
    Play(4, -1, std::chrono::seconds(120));
    for (const auto& s : seats) EXPECT_TRUE(s.result) << s.id << " saw no result";
    ASSERT_TRUE(seats[0].result);
    for (const auto& s : seats) EXPECT_EQ(s.winner, seats[0].winner);
    EXPECT_TRUE(refusals.empty()) << refusals.front();

    VelmorServer::GameRecords records(Server().DataDir());
    const auto games = records.All();
    ASSERT_EQ(games.size(), 1u);
    const auto& game = games.front();
    EXPECT_EQ(game.buyIn, BUYIN);
    EXPECT_GT(game.turns, 0);
    EXPECT_EQ(game.winner, seats[0].winner);
    ASSERT_EQ(game.players.size(), 4u);
    int winners = 0;
    for (const auto& p : game.players) winners += p.rank == 0 ? 1 : 0;
    EXPECT_EQ(winners, 1);

    // The replay file plays the same game again from its seed, options and inputs.
    std::ifstream replay(records.Folder() / game.replay);
    ASSERT_TRUE(replay.good());
    if (std::getenv("VELMOR_KEEP_REPLAY")) std::filesystem::copy_file(records.Folder() / game.replay, "/tmp/velmor-replay.jsonl", std::filesystem::copy_options::overwrite_existing);
    const VelmorServer::GameRules rules(Board::BuiltIn(), VelmorServer::GameOptions{});   // the record names its own
    std::string error;
    EXPECT_TRUE(VelmorServer::GameReplay::Verify(replay, rules, error)) << error;
}

TEST_F(ServerGames, ASilentClientDoesNotStopTheOthers) {
    Play(3, 2, std::chrono::seconds(150));
    EXPECT_TRUE(seats[2].silent) << "the third client went silent";
    EXPECT_TRUE(seats[0].result);
    EXPECT_TRUE(seats[1].result);
    EXPECT_TRUE(seats[2].result) << "the silent one is still told";
}

// A refused answer puts the question again to the one who answered, at once and a few times at
// most; the decision's timeout then declines for it, and the game goes on to its end.
TEST_F(ServerGames, ARefusedAnswerIsAskedAgainAFewTimesThenTheTimeoutDecides) {
    Play(2, -1, std::chrono::seconds(150), 0);
    ASSERT_TRUE(seats[0].stubborn);
    EXPECT_TRUE(seats[0].result);
    EXPECT_TRUE(seats[1].result);
    int maxRefused = 0;
    int turnsAskedAgain = 0;
    for (int n : seats[0].refusedInTurn) {
        maxRefused = std::max(maxRefused, n);
        turnsAskedAgain += n > 1 ? 1 : 0;
    }
    EXPECT_GT(turnsAskedAgain, 0) << "the offer was put again after a refusal";
    EXPECT_LE(maxRefused, 4) << "the first offer and three more at most";
    // The others heard each offer once: the offer again went to the one who answered alone.
    EXPECT_GT(offersSeenByOthers, 0);
    EXPECT_GT(offersToStubborn, offersSeenByOthers);
}

// With the server filling seats, a bot sits down as soon as a room is made (the ready room shows
// its ready button only once someone else is in); the other free seats still take people, and
// once every person is ready bots take the rest. The two people play a whole game with the two
// bots; the bots stay seated for the next game, and the room goes once the people leave it.
TEST_F(ServerGames, ServerBotsFillTheFreeSeatsAndPlayAGame) {
    auto& server = StartWithBots();
    auto [watcher, watcherUser] = SignIn(server, "20000000007", "Watcher");
    watcher->Send(Msg("enterlobby", {{"id", "x"}}));
    watcher->Expect("enterlobby");
    for (int i = 0; i < 2; ++i) {
        auto [client, user] = SignIn(server, "2000000000" + std::to_string(8 + i), "Person" + std::to_string(i));
        Seat& seat = seats.emplace_back();
        seat.client = std::move(client);
        seat.id = std::string(user.at("id").as_string());
        seat.bot = std::make_unique<GameBot>(seat.id, Board::BuiltIn(), BUYIN, 5 + static_cast<std::uint64_t>(i));
        seat.client->Send(Msg("enterlobby", {{"id", "x"}}));
        seat.client->Expect("enterlobby");
    }
    Seat& owner = seats[0];
    Seat& friendSeat = seats[1];
    const std::set<std::string> people{owner.id, friendSeat.id};
    std::set<std::string> entered;   // the bots, by the "enterroom" that seated them
    std::set<std::string> readied;   // the bots, by their "set" ready notices
    // Reads the owner's messages up to `until`, noting the bots that enter and ready.
    const auto readOwner = [&](std::string_view until) {
        for (;;) {
            const auto m = owner.client->Next();
            if (!m) return false;
            if (m->at("cmd") == "enterroom") {
                const std::string id(m->at("roominfo").at("enterid").as_string());
                if (!people.contains(id)) {
                    EXPECT_FALSE(entered.contains(id)) << "a bot entered twice: " << id;
                    entered.insert(id);
                }
            }
            if (m->at("cmd") == "bct_noti_ready" && !people.contains(std::string(m->at("id").as_string())) &&
                m->at("state") == "set")
                readied.insert(std::string(m->at("id").as_string()));
            if (m->at("cmd").as_string() == until) return true;
        }
    };

    owner.client->Send(Msg("makeroom", {{"id", "x"}, {"title", "Fill"}, {"buyin", std::to_string(BUYIN)},
                                        {"maximumUser", "4"}, {"map", "Basic"}}));
    const std::string roomId(owner.client->SkipTo("makeroom").at("roominfo").at("id").as_string());
    ASSERT_TRUE(readOwner("bct_noti_ready"));
    EXPECT_EQ(entered.size(), 1u) << "one bot sits down with the room's maker";
    EXPECT_EQ(readied, entered);

    friendSeat.client->Send(Msg("joinroom", {{"id", roomId}}));
    EXPECT_EQ(friendSeat.client->SkipTo("joinroom").at("roominfo").at("current").as_int64(), 3);
    owner.client->Send(Msg("ready_game", {{"state", "set"}}));
    ASSERT_TRUE(readOwner("bct_noti_ready"));
    EXPECT_EQ(entered.size(), 1u) << "no more bots while a person is not ready";
    friendSeat.client->Send(Msg("ready_game", {{"state", "set"}}));
    ASSERT_TRUE(readOwner("ready_all")) << "no ready_all once both people were ready";
    EXPECT_EQ(entered.size(), 2u);
    EXPECT_EQ(readied, entered) << "every bot readies as it sits down";
    std::int64_t current = 0;
    while (current != 4)
        current = watcher->SkipTo("updateroom").at("roominfo").at("current").as_int64();

    owner.client->Send(Msg("start_game"));
    for (auto& s : seats) Answer(s, s.client->SkipTo("enter_game"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!(owner.result && friendSeat.result) && std::chrono::steady_clock::now() < deadline)
        for (auto& s : seats)
            while (auto m = s.client->Next(std::chrono::milliseconds(1))) Answer(s, *m);
    ASSERT_TRUE(owner.result && friendSeat.result) << "the game with the bots reached no result";
    EXPECT_EQ(owner.winner, friendSeat.winner);
    EXPECT_TRUE(refusals.empty()) << refusals.front();

    VelmorServer::GameRecords records(server.DataDir());
    const auto games = records.All();
    ASSERT_EQ(games.size(), 1u);
    std::set<std::string> recorded;
    for (const auto& p : games.front().players) recorded.insert(p.id);
    std::set<std::string> expected = entered;
    expected.insert(people.begin(), people.end());
    EXPECT_EQ(recorded, expected);
    EXPECT_EQ(games.front().winner, owner.winner);

    // The next game: the bots are still seated and ready again with the people.
    for (auto& s : seats) s.client->Send(Msg("ready_game", {{"state", "set"}}));
    owner.client->SkipTo("ready_all");
    // A room left to bots alone is deleted.
    for (auto& s : seats) {
        s.client->Send(Msg("exitroom"));
        s.client->SkipTo("exitroom");
    }
    EXPECT_EQ(watcher->SkipTo("deleteroom").at("id").as_string(), roomId);
    server.Stop();
}

// A person who leaves a game they play with server bots alone leaves the bots nobody to play for:
// the room goes, and the game ends there and then, the bots leaving after the person. The game is
// recorded: the person out first, a bot the last one standing, no turn played after the person left.
TEST_F(ServerGames, APersonLeavingAGameOfBotsEndsItAndItIsRecorded) {
    auto& server = StartWithBots();
    auto [client, user] = SignIn(server, "20000000011", "Alone");
    Seat& person = seats.emplace_back();
    person.client = std::move(client);
    person.id = std::string(user.at("id").as_string());
    person.bot = std::make_unique<GameBot>(person.id, Board::BuiltIn(), BUYIN, 9);
    person.client->Send(Msg("enterlobby", {{"id", "x"}}));
    person.client->Expect("enterlobby");
    person.client->Send(Msg("makeroom", {{"id", "x"}, {"title", "Bots"}, {"buyin", std::to_string(BUYIN)},
                                         {"maximumUser", "3"}, {"map", "Basic"}}));
    person.client->SkipTo("makeroom");
    person.client->Send(Msg("ready_game", {{"state", "set"}}));
    person.client->SkipTo("ready_all");
    person.client->Send(Msg("start_game"));
    Answer(person, person.client->SkipTo("enter_game"));
    // Play into the turns, then leave.
    int turns = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (turns < 2 && std::chrono::steady_clock::now() < deadline)
        while (auto m = person.client->Next(std::chrono::milliseconds(1))) {
            Answer(person, *m);
            if (m->at("cmd") == "bct_turn") ++turns;
        }
    ASSERT_GE(turns, 2) << "the game never reached its turns";
    person.client->Send(Msg("exitroom"));
    person.client->SkipTo("exitroom");
    server.Stop();

    VelmorServer::GameRecords records(server.DataDir());
    const auto games = records.All();
    ASSERT_EQ(games.size(), 1u) << "the game went with its room unrecorded";
    const auto& game = games.front();
    ASSERT_EQ(game.players.size(), 3u);
    EXPECT_NE(game.winner, person.id);
    // Ended where the person left (their own answers may have carried the game a turn on).
    EXPECT_LE(game.turns, turns + 1);
    for (const auto& p : game.players) {
        if (p.id == person.id) {
            EXPECT_TRUE(p.bankrupt);
            EXPECT_EQ(p.rank, 2) << "the first out is ranked last";
        }
        if (p.rank == 0) {
            EXPECT_EQ(p.id, game.winner);
        }
    }
}

// One player floods an auction with raises and lowerings at about a thousand a second, and never
// confirms, so the auction runs its whole length. Only that player's allowance of bids goes into
// the game: the room hears of those alone (few enough for a client that shows one message a
// frame), the excess is refused to the flooder alone, the other clients stay in the game to its
// result, and the record holds exactly the bids the room heard.
TEST_F(ServerGames, AnAuctionFloodReachesNeitherTheRoomNorTheRecord) {
    using Clock = std::chrono::steady_clock;
    constexpr int SECONDS = 3;
    constexpr int MESSAGES_A_FRAME_CLIENT_READS_A_SECOND = 60;
    const int perSecond = VelmorServer::ServerConfig{}.auctionBidsPerSecond;
    enum class Stage { Before, Flooding, After } stage = Stage::Before;
    Clock::time_point floodStart, floodEnd;
    int sent = 0;
    int accepted = 0;   // the flooder's bids as seat 1 heard them
    std::vector<int> heard;   // messages each client got while the auction ran
    // A game seed whose game holds an auction the flooder can bid in (the first one does today;
    // the others keep the test meaningful when the board or the bots change).
    for (std::uint64_t seed = 2; seed < 12 && stage != Stage::After; ++seed) {
        seats.clear();
        refusals.clear();
        stage = Stage::Before;
        sent = accepted = 0;
        Meet(3, -1, [seed](VelmorServer::ServerConfig& c) {
            c.endCodeTimeoutMs = 5000;
            c.decisionTimeoutMs = 10000;
            c.auctionSeconds = SECONDS;
            c.gameSeed = seed;
        });
        seats[0].bidsByHand = true;
        std::vector<bool> inAuction(seats.size(), false);
        heard.assign(seats.size(), 0);
        const auto deadline = Clock::now() + std::chrono::seconds(120);
        while (!(seats[0].result && seats[1].result && seats[2].result) && Clock::now() < deadline) {
            for (std::size_t i = 0; i < seats.size(); ++i) {
                Seat& s = seats[i];
                while (auto m = s.client->Next(std::chrono::milliseconds(1))) {
                    if (stage != Stage::After && IsAction(*m, Velmor::Action::Auction)) {
                        inAuction[i] = true;
                        heard[i] = 0;
                    }
                    if (inAuction[i]) ++heard[i];
                    if (m->at("cmd") == "bct_auction_end") inAuction[i] = false;
                    if (i == 1 && m->at("cmd") == "ack_auction" && m->at("owner").as_string() == seats[0].id) ++accepted;
                    Answer(s, *m);
                    if (i != 0) continue;
                    // The first auction the flooder could raise in is flooded.
                    if (stage == Stage::Before && inAuction[0] && s.heldARaise) {
                        stage = Stage::Flooding;
                        floodStart = Clock::now();
                    }
                    if (stage == Stage::Flooding && !inAuction[0]) {
                        stage = Stage::After;
                        floodEnd = Clock::now();
                    }
                    s.heldARaise = false;
                }
            }
            if (stage != Stage::Flooding) continue;
            const auto due = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - floodStart).count();
            for (; sent < due; ++sent)
                ASSERT_TRUE(seats[0].client->Send(Msg("req_auction", {{"action", sent % 2 == 0 ? "4" : "5"}})));
        }
    }
    const Seat& flooder = seats[0];
    ASSERT_EQ(stage, Stage::After) << "no game held an auction the flooder could bid in";
    for (const auto& s : seats) EXPECT_TRUE(s.result) << s.id << " saw no result";
    const double seconds = std::chrono::duration<double>(floodEnd - floodStart).count();
    std::cout << "flooded " << sent << " bids in " << seconds << " s; " << accepted << " accepted; the others heard "
              << heard[1] << " and " << heard[2] << " messages in the auction\n";
    EXPECT_GE(sent, 800 * SECONDS) << "the flood was not a flood";
    EXPECT_GE(accepted, perSecond);
    EXPECT_LE(accepted, 2 * perSecond + perSecond * (seconds + 1));
    for (std::size_t i = 1; i < seats.size(); ++i)
        EXPECT_LE(heard[i], MESSAGES_A_FRAME_CLIENT_READS_A_SECOND * SECONDS) << "seat " << i;
    for (const auto& refusal : refusals) EXPECT_NE(refusal.find("req_auction"), std::string::npos) << refusal;
    Server().Stop();

    // The record: exactly the accepted bids among its inputs, and nobody left the game.
    VelmorServer::GameRecords records(Server().DataDir());
    const auto games = records.All();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games.front().players.size(), 3u);
    std::ifstream replay(records.Folder() / games.front().replay);
    int recordedBids = 0;
    for (std::string line; std::getline(replay, line);) {
        const auto entry = json::parse(line).as_object();
        if (!entry.contains("in")) continue;
        const auto& in = entry.at("in").as_object();
        EXPECT_NE(in.at("kind"), "left") << line;
        if (in.at("kind") == "request" && in.at("user").as_string() == flooder.id && in.at("cmd") == "req_auction") ++recordedBids;
    }
    EXPECT_EQ(recordedBids, accepted);
    replay.clear();
    replay.seekg(0);
    const VelmorServer::GameRules rules(Board::BuiltIn(), VelmorServer::GameOptions{});
    std::string error;
    EXPECT_TRUE(VelmorServer::GameReplay::Verify(replay, rules, error)) << error;
}

}  // namespace
}  // namespace VelmorServerTest
