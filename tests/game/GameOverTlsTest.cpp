// A scripted game over real TLS on loopback: the test server plays the server's side of a game
// from entering it to its result, checking each end code the client sends, byte for byte, before
// it sends the next step. Animations and notices end as soon as they start.
#include <gtest/gtest.h>

#include "GameFlowWorld.h"
#include "support/PumpFrames.h"
#include "support/TestWebSocketServer.h"

using namespace Velmor;
using VelmorTest::GameFlowWorld;
using VelmorTest::NoticePlayer;
using VelmorTest::Pending;
using VelmorTest::TestWebSocketServer;

namespace {

std::string End(int code) { return R"({"cmd":"noti_action_end","EAction":")" + std::to_string(code) + R"("})"; }

TEST(GameOverTls, AScriptedGameIsPlayedToItsResultByItsEndCodes) {
    GameFlowWorld w(false);
    NoticePlayer notices;
    const auto act = [](const std::string& owner, int kind, const std::string& arg, int target = 0) {
        return GameFlowWorld::Action(owner, kind, arg, target);
    };
    TestWebSocketServer server;
    server.Send(R"({"cmd":"enter_game","result":"1"})")
        .ExpectText(End(0), {R"({"cmd":"bct_ordering_start","result":"1"})",
                             R"({"cmd":"ack_order_dice","result":"1","owner":"me","dice":[3,4]})"})
        .ExpectText(End(605), {R"({"cmd":"bct_order_list","result":"1","order_list":{"0":"p2","1":"me"}})",
                               R"({"cmd":"bct_turn","result":"1","turn_owner":"p2"})",
                               R"({"cmd":"bct_turn_dice","result":"1","dice":[1,2]})"})
        .ExpectText(End(603), {act("p2", 0, R"({"moveList":["Tile02","Tile03","Tile04"]})")})
        .ExpectText(End(608), {act("p2", 1, R"({"tileID":"Tile04","building_level":1,"buildinglist":[1,0,0,0,0,0,0]})")})
        .ExpectText(End(305), {R"({"cmd":"bct_buy_land","result":"1","owner":"p2","landid":"Tile04","buildinglevel":[0,1]})"})
        .ExpectText(End(609))
        .ExpectText(End(617), {R"({"cmd":"bct_turn","result":"1","turn_owner":"me"})",
                               R"({"cmd":"bct_turn_dice","result":"1","dice":[2,2]})"})
        .ExpectText(End(603), {act("me", 0, R"({"moveList":["Tile02","Tile03","Tile04"]})")})
        .ExpectText(End(608), {act("me", 3, R"({"from":"me","to":"p2","marble":20,"card":4})")})
        .ExpectText(End(609), {act("me", 12, R"({"msg":6})")})
        .ExpectText(End(619), {act("me", 24, R"({"win":"p2","Rank":[{"id":"p2","marble":900,"rank":0},{"id":"me","marble":0,"rank":1}]})")});
    server.Start();
    Server::SetEndpoint(server.Address());
    Server::SetCaFile(server.CaFile());
    Server::Instance()->Connect(eServerType::LOCAL);

    const bool done = VelmorTest::PumpFrames(
        w.world.engine,
        [&] {
            Pending().Finish();
            return server.ScriptsFinished() == 1 && w.world.ui->mGameResult;
        },
        std::chrono::seconds(20));
    EXPECT_TRUE(done) << server.Report();
    EXPECT_TRUE(server.Mismatches().empty()) << server.Report();
    // Nothing beyond the script: no end code for the result, however long the client runs on.
    VelmorTest::PumpFrames(w.world.engine, [] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(server.Received().size(), 11u) << server.Report();
    ASSERT_NE(w.map, nullptr);
    EXPECT_EQ(w.map->Tile("Tile04").TileOwner(), "p2");
    EXPECT_EQ(notices.shown, std::vector<eImageNotice>{eImageNotice::PayTollexemption});

    Server::SetCaFile("");
    Server::SetEndpoint(std::string(Server::DEFAULT_ENDPOINT));
}

}  // namespace
