// What a hostile server can send in lists that only ever hold four players or the board's tiles:
// the records fed through the event path keep the first entries, with one log line for the rest,
// and the work and the log stay small however long the list is.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameFlowWorld.h"
#include "support/HeapInUse.h"
#include "account/RoomManager.h"

using namespace Velmor;
using VelmorTest::GameFlowWorld;
using VelmorTest::NotiCounter;
using VelmorTest::UITestWorld;

namespace {

constexpr int HUGE_LIST = 100000;

// `count` copies of `entry(i)`, comma-separated, in brackets.
std::string List(int count, const std::function<std::string(int)>& entry) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        out += entry(i);
    }
    return out + "]";
}

std::string Ghost(int i) { return "ghost" + std::to_string(i); }

class HostileRecords : public ::testing::Test {
protected:
    GameFlowWorld w;
    GameManager* game = w.game;
    Engine::LogCapture log;
};

TEST_F(HostileRecords, HugeListsKeepTheirFirstEntriesWithOneLineForTheRest) {
    w.EnterGame();
    const std::size_t heapBefore = VelmorTest::HeapInUse();
    NotiCounter<UIEvent::GameResult> results;
    NotiCounter<UIEvent::ReceivePlayerInfo> infos;
    NotiCounter<UIEvent::SortOrderListRefresh> orders;
    struct Case {
        const char* name;
        std::string message;
        // Checked after the message; the log lines it wrote (the received line among them) are at
        // most `maxLines`.
        std::function<void()> check;
        std::size_t maxLines;
    };
    std::vector<Case> cases = {
        {"a result with 100,000 ranks",
         GameFlowWorld::Action("p2", 24, R"({"win":"me","Rank":)" + List(HUGE_LIST, [](int i) {
             return R"({"id":"p)" + std::to_string(i) + R"(","marble":)" + std::to_string(i) + R"(,"rank":)" +
                    std::to_string(i) + "}";
         }) + "}"),
         [&] {
             ASSERT_TRUE(results.last);
             ASSERT_EQ(results.last->RankList.size(), GameManager::MAX_PLAYERS);
             EXPECT_EQ(results.last->RankList[3].id, "p3");
             EXPECT_EQ(results.last->RankList[3].marble, 3);
             auto record = UITestWorld::RecordOf<UIGameResultData>(w.world.ui->mGameResult.Get());
             ASSERT_TRUE(record);
             EXPECT_EQ(record->RankList.size(), GameManager::MAX_PLAYERS);
         },
         3},
        {"player information on 100,000 unknown players",
         GameFlowWorld::Action("p2", 26, R"({"info":)" + List(HUGE_LIST, [](int i) {
             return R"({"id":")" + Ghost(i) + R"(","marble":1,"Total":2})";
         }) + "}"),
         [&] {
             EXPECT_EQ(infos.count, 0);
             EXPECT_EQ(game->GetUserDataReferUID(Ghost(0)), nullptr);
             EXPECT_TRUE(log.Contains("[PlayerInfo] 99996 entries beyond the first 4 dropped"));
         },
         // The received line, the action, the dropped line; the failed look-up and the skip of each
         // kept entry; a look-up of the ranking.
         12},
        {"player information whose first entry is ours, then 99,999 more",
         GameFlowWorld::Action("p2", 26, R"({"info":)" + List(HUGE_LIST, [](int i) {
             return i == 0 ? std::string(R"({"id":"me","marble":77,"Total":88})")
                           : R"({"id":"me","marble":)" + std::to_string(i) + R"(,"Total":1})";
         }) + "}"),
         [&] {
             EXPECT_EQ(infos.count, 4);
             EXPECT_EQ(game->GetUserDataReferUID("me")->Marble, 3) << "the fourth entry is the last one read";
         },
         3},
        {"player information at the 64-bit limit and one beyond it",
         GameFlowWorld::Action("p2", 26, R"({"info":[{"id":"me","marble":9223372036854775807,"Total":9223372036854775807},)"
                                         R"({"id":"p2","marble":"9223372036854775808","Total":-9223372036854775808}]})"),
         [&] {
             const PlayerData* me = game->GetUserDataReferUID("me");
             ASSERT_NE(me, nullptr);
             EXPECT_EQ(me->Marble, INT64_MAX);
             EXPECT_EQ(me->Total, INT64_MAX);
         },
         12},
        {"tile information on 100,000 unknown tiles",
         GameFlowWorld::Action("p2", 25, R"({"info":)" + List(HUGE_LIST, [](int i) {
             return R"({"landID":"Nowhere)" + std::to_string(i) + R"(","IsMonopoly":true,"ratio":2})";
         }) + "}"),
         [&] { EXPECT_TRUE(log.Contains("[TileInfo] 99992 entries beyond the first 8 dropped")); },
         // The board of these tests has eight tiles: a look-up and a skip for each, and three lines.
         19},
        {"an order of 100,000 places",
         R"({"cmd":"bct_order_list","result":"1","order_list":{)" + [] {
             std::string members;
             for (int i = 0; i < HUGE_LIST; ++i) members += (i > 0 ? ",\"" : "\"") + std::to_string(i) + R"(":"p2")";
             return members;
         }() + "}}",
         [&] {
             ASSERT_TRUE(orders.last);
             for (const auto& place : orders.last->packet.order) {
                 ASSERT_TRUE(place);
                 EXPECT_EQ(place->uid, "p2");
             }
         },
         1},
        {"a room of 100,000 players",
         R"({"cmd":"enterroom","result":"1","roominfo":{"stage":"0","id":"room-5","maximum":4,"owner":"me","players":)" +
             List(HUGE_LIST, [](int i) {
                 return R"({"Index":)" + std::to_string(i % 4) + R"(,"id":")" + Ghost(i) +
                        R"(","nickname":"G","marble":1,"state":"set"})";
             }) + "}}",
         [&] {
             EXPECT_NE(game->GetUserDataReferUID(Ghost(3)), nullptr);
             EXPECT_EQ(game->GetUserDataReferUID(Ghost(4)), nullptr);
             EXPECT_LE(game->UserDatas().size(), 4u + 4u) << "the game's four and the room's first four";
             EXPECT_TRUE(log.Contains("[EnterRoom] 99996 entries beyond the first 4 dropped"));
         },
         4},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        UITestWorld::Feed(c.message);
        std::string().swap(c.message);
        c.check();
        EXPECT_LE(log.Lines().size(), c.maxLines);
    }
    // What the huge lists took while they were read is given back: only the kept entries stay.
    // (The counters' copies of the last notifications are the test's own: an order notification
    // keeps its whole packet, and nothing of the game holds one.)
    log.Clear();
    results.last.reset();
    infos.last.reset();
    orders.last.reset();
    const std::size_t heapAfter = VelmorTest::HeapInUse();
    EXPECT_LE(static_cast<double>(heapAfter), static_cast<double>(heapBefore) * 1.10 + 256 * 1024)
        << "heap in use " << heapBefore << " bytes before the records, " << heapAfter << " after";
}

}  // namespace
