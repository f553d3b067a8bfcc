// The real programs end to end: velmor-server on an ephemeral loopback port with a fresh data
// folder, and headless velmor clients driven by a UI script and by the autoplay bot.
#include "EndToEndRun.h"

using namespace VelmorTest::E2e;

namespace {

class EndToEnd : public EndToEndRun {
protected:
    // The base SetUp comes first because it creates the work folder that holds the server's data
    // and output. Client later reads the address and certificate path set here.
    void SetUp() override {
        EndToEndRun::SetUp();
        // Port 0 lets the system choose a free port, so tests running side by side don't collide.
        server = std::make_unique<Child>(std::vector<std::string>{(BuildDir() / "server" / "velmor-server").string(),
                                                                  "--port", "0", "--data", (work / "data").string()},
                                         work / "server.txt");
        ASSERT_TRUE(server->Started());
        const auto port = server->WaitForOutput(std::regex("listening on 127\\.0\\.0\\.1:([0-9]+)"), std::chrono::seconds(10));
        ASSERT_TRUE(port) << server->Output();
        address = "wss://127.0.0.1:" + *port;
        ca = (work / "data" / "tls" / "cert.pem").string();
        ASSERT_TRUE(fs::exists(ca));
    }
    void TearDown() override {
        // The server stops before the base TearDown may delete the folder it writes to. If it
        // outlasts the five seconds, Child's destructor kills it.
        if (server) server->Stop(std::chrono::seconds(5));
        EndToEndRun::TearDown();
    }

    std::unique_ptr<Child> server;
};

}  // namespace

TEST_F(EndToEnd, NewGuestSignsUpAndCreatesARoom) {
    // Nobody else is about, so the second seat waits.
    const std::string then = "expect Panel_Ready/User_Info/Contents/Slots/Slot2/Label_name 대기 중...\n"
                             "screenshot " + (shots / "06_ready_room.png").string() + "\nquit 0\n";
    // Script splices these closing steps in at ${THEN}; their "quit 0" is the exit code asserted
    // below.
    const std::string script = Script(RandomGuestCode(), "Mori", then);
    Child client(Client("script", {"--script", script}), work / "client.txt");
    ASSERT_TRUE(client.Started());
    const auto code = client.Wait(std::chrono::seconds(60));
    ASSERT_TRUE(code) << "the client did not finish\n" << client.Output();
    ASSERT_EQ(*code, 0) << client.Output();

    CheckSignUpToRoomShots(shots);
}

// Two clients share one server: the owner's script creates the room and waits for buttons that
// appear as the autoplay bot joins and gets ready.
TEST_F(EndToEnd, ScriptClientAndAutoplayClientStartAGame) {
    const std::string then =
        "wait Panel_Ready/Btn_Ready 40\n"          // shown once the second player is in
        "click Panel_Ready/Btn_Ready\n"
        "wait Panel_Ready/Btn_Start 40\n"          // every seat is ready
        "screenshot " + (shots / READY_ALL_SHOT.file).string() + "\n"
        "click Panel_Ready/Btn_Start\n"
        "sleep 3\n"
        "quit 0\n";
    const std::string script = Script(RandomGuestCode(), "Owner", then);
    Child owner(Client("owner", {"--script", script}), work / "owner.txt");
    Child bot(Client("bot", {"--autoplay", "--guest", RandomGuestCode(), "--nickname", "Polite"}), work / "bot.txt");
    ASSERT_TRUE(owner.Started());
    ASSERT_TRUE(bot.Started());
    // The owner's script ends by itself, while the bot has to be told to stop, so the owner's exit
    // paces the test.
    const auto code = owner.Wait(std::chrono::seconds(90));
    ASSERT_TRUE(code) << "the owner did not finish\n" << owner.Output();
    EXPECT_EQ(*code, 0) << owner.Output();
    // A value here means only that the bot ended in time; its exit code isn't compared.
    EXPECT_TRUE(bot.Stop(std::chrono::seconds(10))) << "the bot did not stop on SIGTERM";

    // Both logs are read after their clients have ended, so no line is still to come.
    const std::string ownerLog = ReadAll(work / "owner.log");
    const std::string botLog = ReadAll(work / "bot.log");
    EXPECT_NE(ownerLog.find(R"("cmd":"enter_game")"), std::string::npos) << ownerLog;
    EXPECT_NE(botLog.find(R"("cmd":"enter_game")"), std::string::npos) << botLog;
    EXPECT_NE(botLog.find("Autoplay: join room"), std::string::npos);
    EXPECT_NE(botLog.find("Autoplay: ready"), std::string::npos);
    const auto img = CheckShot(shots, READY_ALL_SHOT);
    // START_BUTTON spans 340 by 90 pixels, 30,600 in all, so about a third must be green.
    EXPECT_GE(GreenPixels(img, START_BUTTON), 10000) << "no start button";
}
