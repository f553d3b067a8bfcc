// The real programs end to end: velmor-server on an ephemeral loopback port with a fresh data
// folder, and headless velmor clients driven by a UI script and by the autoplay bot.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sdl/SoftwareRenderer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path BuildDir() {
    const char* build = std::getenv("VELMOR_BUILD_DIR");
    return fs::absolute(build != nullptr ? build : ".");
}
fs::path SourceDir() {
    const char* source = std::getenv("VELMOR_SOURCE_DIR");
    return fs::absolute(source != nullptr ? source : "..");
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A child process with its standard output and error in a file; killed if still running when
// the object goes.
class Child {
public:
    Child(const std::vector<std::string>& args, const fs::path& output) : m_Output(output) {
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&m_Pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (m_Pid > 0 && !m_Exited) {
            kill(m_Pid, SIGKILL);
            waitpid(m_Pid, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return m_Pid > 0; }
    std::string Output() const { return ReadAll(m_Output); }
    // The exit code, or none if it did not end within the timeout.
    std::optional<int> Wait(std::chrono::milliseconds timeout) {
        const auto end = Clock::now() + timeout;
        while (!m_Exited && Clock::now() < end) {
            int status = 0;
            if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
                m_Exited = true;
                m_Code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return m_Exited ? std::optional<int>(m_Code) : std::nullopt;
    }
    // Asks the program to stop (it saves and exits cleanly on SIGTERM).
    std::optional<int> Stop(std::chrono::milliseconds timeout) {
        if (!m_Exited && m_Pid > 0) kill(m_Pid, SIGTERM);
        return Wait(timeout);
    }
    // Waits until the output holds a match of `pattern`; returns the first group.
    std::optional<std::string> WaitForOutput(const std::regex& pattern, std::chrono::milliseconds timeout) {
        const auto end = Clock::now() + timeout;
        while (Clock::now() < end) {
            std::smatch m;
            const std::string out = Output();
            if (std::regex_search(out, m, pattern)) return m.size() > 1 ? m[1].str() : m[0].str();
            if (Wait(std::chrono::milliseconds(0))) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }

private:
    fs::path m_Output;
    pid_t m_Pid = -1;
    bool m_Exited = false;
    int m_Code = -1;
};

std::string RandomGuestCode() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 9);
    std::string code = "1";
    for (int i = 0; i < 10; ++i) code.push_back(static_cast<char>('0' + digit(device)));
    return code;
}

std::string Replace(std::string text, const std::string& key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// A rectangle of screen pixels (1280×720 screenshots: virtual pixels are screen pixels).
struct Rect {
    int x0, y0, x1, y1;
};

int DistinctColours(const Engine::PixelImage& img) {
    std::set<int> colours;
    for (const auto& p : img.pixels) colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
    return static_cast<int>(colours.size());
}

// Pixels of the layouts' text ink (dark) or of white text, inside a rectangle.
int TextPixels(const Engine::PixelImage& img, Rect r, bool white) {
    int n = 0;
    for (int y = std::max(0, r.y0); y < std::min(img.height, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(img.width, r.x1); ++x) {
            const auto p = img.At(x, y);
            if (white ? (p.r > 235 && p.g > 235 && p.b > 235) : (p.r < 90 && p.g < 90 && p.b < 110)) ++n;
        }
    return n;
}

// Pixels of a colour family (the orange of the Tiki model) inside a rectangle.
int OrangePixels(const Engine::PixelImage& img, Rect r) {
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const auto p = img.At(x, y);
            if (p.r > 120 && p.r > p.g + 50 && p.g > p.b + 20) ++n;
        }
    return n;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        work = fs::temp_directory_path() / ("velmor-e2e-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work);
        fs::create_directories(work);
        // One folder per test: the tests run side by side and both take the sign-up screenshots.
        shots = BuildDir() / "e2e-shots" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(shots);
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
        if (server) server->Stop(std::chrono::seconds(5));
        if (!HasFailure()) fs::remove_all(work);
    }

    std::vector<std::string> Client(const std::string& name, std::vector<std::string> extra) {
        std::vector<std::string> args = {(BuildDir() / "src" / "app" / "velmor").string(), "--headless",
                                         "--server", address, "--ca-file", ca,
                                         "--cache-dir", (work / name).string(), "--log", (work / (name + ".log")).string(),
                                         "--time-scale", "4"};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    std::string Script(const std::string& guest, const std::string& nick, const std::string& then) {
        std::string text = ReadAll(SourceDir() / "tests" / "app" / "e2e" / "signup_to_room.script");
        text = Replace(text, "${SHOTS}", shots.string());
        text = Replace(text, "${GUEST}", guest);
        text = Replace(text, "${NICK}", nick);
        text = Replace(text, "${THEN}", then);
        const fs::path file = work / "client.script";
        std::ofstream(file) << text;
        return file.string();
    }

    fs::path work;
    fs::path shots;
    std::unique_ptr<Child> server;
    std::string address;
    std::string ca;
};

}  // namespace

TEST_F(EndToEnd, NewGuestSignsUpAndCreatesARoom) {
    const std::string script = Script(RandomGuestCode(), "Mori", "screenshot " + (shots / "06_ready_room.png").string() + "\nquit 0\n");
    Child client(Client("script", {"--script", script}), work / "client.txt");
    ASSERT_TRUE(client.Started());
    const auto code = client.Wait(std::chrono::seconds(60));
    ASSERT_TRUE(code) << "the client did not finish\n" << client.Output();
    ASSERT_EQ(*code, 0) << client.Output();

    struct Shot {
        const char* file;
        Rect text;      // where a label must show
        bool white;     // white text on a coloured header
    };
    const Shot expected[] = {
        {"01_login.png", {340, 75, 940, 165}, false},         // the title
        {"02_nickname.png", {260, 92, 1020, 148}, false},     // "Create your player"
        {"03_menu.png", {80, 168, 320, 212}, false},          // the character's name
        {"04_lobby.png", {440, 130, 840, 180}, true},         // "Rooms" on the header
        {"05_create_room.png", {340, 102, 940, 158}, false},  // "Create a room"
        {"06_ready_room.png", {290, 92, 990, 140}, false},    // "Ready room"
    };
    for (const Shot& s : expected) {
        const auto img = Engine::SoftwareRenderer::LoadImage((shots / s.file).string());
        ASSERT_TRUE(img) << s.file;
        EXPECT_EQ(img.width, 1280);
        EXPECT_EQ(img.height, 720);
        EXPECT_GE(DistinctColours(img), 12) << s.file << " looks blank";
        EXPECT_GE(TextPixels(img, s.text, s.white), 150) << s.file << ": no text where the label is";
    }
    const auto menu = Engine::SoftwareRenderer::LoadImage((shots / "03_menu.png").string());
    EXPECT_GE(OrangePixels(menu, {460, 180, 820, 560}), 2000) << "the menu shows no Tiki model";
}

TEST_F(EndToEnd, ScriptClientAndAutoplayClientStartAGame) {
    const std::string then =
        "wait Panel_Ready/Btn_Ready 40\n"          // shown once the second player is in
        "click Panel_Ready/Btn_Ready\n"
        "wait Panel_Ready/Btn_Start 40\n"          // every seat is ready
        "screenshot " + (shots / "07_ready_all.png").string() + "\n"
        "click Panel_Ready/Btn_Start\n"
        "sleep 3\n"
        "quit 0\n";
    const std::string script = Script(RandomGuestCode(), "Owner", then);
    Child owner(Client("owner", {"--script", script}), work / "owner.txt");
    Child bot(Client("bot", {"--autoplay", "--guest", RandomGuestCode(), "--nickname", "Polite"}), work / "bot.txt");
    ASSERT_TRUE(owner.Started());
    ASSERT_TRUE(bot.Started());
    const auto code = owner.Wait(std::chrono::seconds(90));
    ASSERT_TRUE(code) << "the owner did not finish\n" << owner.Output();
    EXPECT_EQ(*code, 0) << owner.Output();
    EXPECT_TRUE(bot.Stop(std::chrono::seconds(10))) << "the bot did not stop on SIGTERM";

    const std::string ownerLog = ReadAll(work / "owner.log");
    const std::string botLog = ReadAll(work / "bot.log");
    EXPECT_NE(ownerLog.find(R"("cmd":"enter_game")"), std::string::npos) << ownerLog;
    EXPECT_NE(botLog.find(R"("cmd":"enter_game")"), std::string::npos) << botLog;
    EXPECT_NE(botLog.find("Autoplay: join room"), std::string::npos);
    EXPECT_NE(botLog.find("Autoplay: ready"), std::string::npos);
    const auto img = Engine::SoftwareRenderer::LoadImage((shots / "07_ready_all.png").string());
    ASSERT_TRUE(img);
    EXPECT_GE(DistinctColours(img), 12);
}
