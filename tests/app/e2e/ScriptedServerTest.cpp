// The real client end to end against the scriptable TLS test server: the server's side is played
// from a fixed script that checks every request the client sends, byte for byte, while a headless
// velmor runs signup_to_room.script and screenshots each screen.
#include "ScriptedServerRun.h"

using namespace VelmorTest::E2e;
using VelmorTest::TestWebSocketServer;

using ScriptedServer = ScriptedServerRun;

// A new guest is told the code has no account, signs up, signs in, lists the lobby, makes a
// two-seat room, sees a second player come in, readies and is told everyone is. The account id
// the login answer gives is not the guest code: the client must know itself by the account id.
TEST_F(ScriptedServer, NewGuestSignsUpMakesARoomAndReadies) {
    const std::string code = RandomGuestCode();
    const std::string me = "acc-" + code;
    const std::string player =
        R"({"Index":0,"id":")" + me + R"(","nickname":"Mori","charInfo":{"charid":"Tiki001","level":1},"marble":1000,"state":"init"})";
    const std::string user = R"({\"id\":\")" + me +
                             R"(\",\"nickname\":\"Mori\",\"coin\":1500,\"gem\":3,\"marble\":1000,\"main_character\":\"c-1\",)"
                             R"(\"inventory\":{\"item\":[],\"dice\":[],\"character\":[{\"uuid\":\"c-1\",\"category\":0,)"
                             R"(\"id\":\"Tiki001\",\"count\":1,\"level\":3,\"exp\":0}]}})";
    server.ExpectText(R"({"cmd":"login","id":")" + code + R"("})", {R"({"cmd":"loginblocked","result":"-1","reason":"1"})"})
        .ExpectText(R"({"cmd":"signup","id":")" + code + R"(","nickname":"Mori","charid":"Tiki001"})", {R"({"cmd":"signup","result":"1"})"})
        .ExpectText(R"({"cmd":"login","id":")" + code + R"("})", {R"({"cmd":"login","result":"1","user":")" + user + R"("})"})
        .ExpectText(R"({"cmd":"enterlobby","id":")" + code + R"("})",
                    {R"({"cmd":"enterlobby","result":"1","rooms":[)"
                     R"({"roomState":"0","id":"full","title":"Full house","buyin":"1000000","maximum":4,"current":4},)"
                     R"({"roomState":"1","id":"playing","title":"In play","buyin":"5","maximum":4,"current":2},)"
                     R"({"roomState":"0","id":"free","title":"Free stake","buyin":"0","maximum":2,"current":1}]})"})
        .ExpectText(R"({"cmd":"makeroom","id":")" + code + R"(","title":"E2E","buyin":"100000","maximumUser":"2","map":"Basic"})",
                    {R"({"cmd":"makeroom","result":"1","postion":"0","roominfo":{"owner":")" + me +
                     R"(","currentuser":1,"maximum":"2","id":"r9","map":"Basic","buyin":"100000","players":[)" + player + "]}}"})
        // The script screenshots the room with its one player before the second comes in.
        .Pause(std::chrono::milliseconds(2000))
        .Send(R"({"cmd":"enterroom","result":"1","roominfo":{"stage":"0","id":"r9","maximum":2,"current":2,"owner":")" + me +
              R"(","buyin":"100000","players":[)" + player +
              R"(,{"Index":1,"id":"98765432100","nickname":"Bot","charInfo":{"charid":"Nina001","level":1},"state":"set"}]}})")
        .ExpectText(R"({"cmd":"ready_game","state":"set"})",
                    {R"({"cmd":"bct_noti_ready","result":"1","state":"set","id":")" + me + R"("})", R"({"cmd":"ready_all","result":"1"})"});
    Serve();

    const std::string then =
        "expect Panel_Ready/User_Info/Contents/Slots/Slot2/Label_name 대기 중...\n"  // before the second player
        "screenshot " + (shots / "06_ready_room.png").string() + "\n"
        "wait Panel_Ready/Btn_Ready 10\n"  // once the second player is in
        "expect Panel_Ready/User_Info/Contents/Slots/Slot2/Label_name Bot\n"
        "click Panel_Ready/Btn_Ready\n"
        "wait Panel_Ready/Btn_Start 10\n"  // every seat is ready
        "screenshot " + (shots / READY_ALL_SHOT.file).string() + "\n"
        "quit 0\n";
    Child client(Client("script", {"--script", Script(code, "Mori", then)}), work / "client.txt");
    ASSERT_TRUE(client.Started());
    const auto exit = client.Wait(std::chrono::seconds(40));
    ASSERT_TRUE(exit) << "the client did not finish\n" << client.Output() << server.Report();
    ASSERT_EQ(*exit, 0) << client.Output() << server.Report();

    EXPECT_TRUE(server.WaitForScripts(1)) << server.Report();
    EXPECT_TRUE(server.Mismatches().empty()) << server.Report();
    EXPECT_EQ(server.ConnectionsAccepted(), 1u) << server.Report();
    EXPECT_EQ(server.Received().size(), 6u) << "nothing but the scripted requests\n" << server.Report();

    CheckSignUpToRoomShots(shots);
    // The lobby lists the two waiting rooms of the answer (the one in play is left out).
    const auto lobby = Engine::SoftwareRenderer::LoadImage((shots / "04_lobby.png").string());
    EXPECT_GE(TextPixels(lobby, {225, 240, 500, 280}, false), 150) << "no first room entry";
    EXPECT_GE(TextPixels(lobby, {225, 345, 500, 385}, false), 150) << "no second room entry";
    EXPECT_LT(TextPixels(lobby, {225, 440, 500, 520}, false), 20) << "a third room entry";
    const auto ready = CheckShot(shots, READY_ALL_SHOT);
    EXPECT_GE(GreenPixels(ready, START_BUTTON), 10000) << "no start button";
    const auto alone = Engine::SoftwareRenderer::LoadImage((shots / "06_ready_room.png").string());
    EXPECT_LT(GreenPixels(alone, START_BUTTON), 1000) << "a start button before anyone else came in";
}
