#pragma once
// What the end-to-end tests share: `EndToEndRun`, the fixture base that gives each test its own
// temporary folder and screenshot folder (build/e2e-shots/<test name>/), fills in the sign-up
// script and builds a headless client's command line; `Child`, a program run as a child process;
// and the checks that a screenshot shows real content.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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

namespace VelmorTest::E2e {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline fs::path BuildDir() {
    const char* build = std::getenv("VELMOR_BUILD_DIR");
    return fs::absolute(build != nullptr ? build : ".");
}
inline fs::path SourceDir() {
    const char* source = std::getenv("VELMOR_SOURCE_DIR");
    return fs::absolute(source != nullptr ? source : "..");
}

inline std::string ReadAll(const fs::path& file) {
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

// A new eleven-digit guest code (no leading zero, so no account of an earlier run is hit).
inline std::string RandomGuestCode() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 9);
    std::string code = "1";
    for (int i = 0; i < 10; ++i) code.push_back(static_cast<char>('0' + digit(device)));
    return code;
}

inline std::string Replace(std::string text, const std::string& key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// ---- screenshot checks ----

// A rectangle of screen pixels (1280×720 screenshots: virtual pixels are screen pixels).
struct Rect {
    int x0, y0, x1, y1;
};

inline int DistinctColours(const Engine::PixelImage& img) {
    std::set<int> colours;
    for (const auto& p : img.pixels) colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
    return static_cast<int>(colours.size());
}

// Pixels inside a rectangle for which `is` holds.
inline int PixelsWhere(const Engine::PixelImage& img, Rect r, const std::function<bool(const Engine::Color32&)>& is) {
    int n = 0;
    for (int y = std::max(0, r.y0); y < std::min(img.height, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(img.width, r.x1); ++x)
            if (is(img.At(x, y))) ++n;
    return n;
}

// Pixels of the layouts' text ink (dark) or of white text, inside a rectangle.
inline int TextPixels(const Engine::PixelImage& img, Rect r, bool white) {
    return PixelsWhere(img, r, [white](const Engine::Color32& p) {
        return white ? (p.r > 235 && p.g > 235 && p.b > 235) : (p.r < 90 && p.g < 90 && p.b < 110);
    });
}

// Pixels of the orange of the Tiki model.
inline int OrangePixels(const Engine::PixelImage& img, Rect r) {
    return PixelsWhere(img, r, [](const Engine::Color32& p) { return p.r > 120 && p.r > p.g + 50 && p.g > p.b + 20; });
}

// Pixels of the near-black of the model's eyes.
inline int EyePixels(const Engine::PixelImage& img, Rect r) {
    return PixelsWhere(img, r, [](const Engine::Color32& p) { return p.r < 60 && p.g < 60 && p.b < 70; });
}

// Pixels of the green of a go-ahead button.
inline int GreenPixels(const Engine::PixelImage& img, Rect r) {
    return PixelsWhere(img, r, [](const Engine::Color32& p) { return p.g > 120 && p.g > p.r + 40 && p.g > p.b + 20; });
}

// A screenshot the sign-up script takes, and where a label must show on it.
struct Shot {
    const char* file;
    Rect text;
    bool white;  // white text on a coloured header
};

// The screens of signup_to_room.script, in order.
inline constexpr Shot SIGNUP_TO_ROOM_SHOTS[] = {
    {"01_login.png", {340, 75, 940, 165}, false},         // the title
    {"02_nickname.png", {260, 92, 1020, 148}, false},     // "Create your player"
    {"03_menu.png", {80, 168, 320, 212}, false},          // the character's name
    {"04_lobby.png", {440, 130, 840, 180}, true},         // "Rooms" on the header
    {"05_create_room.png", {340, 102, 940, 158}, false},  // "Create a room"
    {"06_ready_room.png", {290, 92, 990, 140}, false},    // "Ready room"
};

// The ready room once every seat is ready: the title, and the start button (green, at the foot).
inline constexpr Shot READY_ALL_SHOT = {"07_ready_all.png", {290, 92, 990, 140}, false};
inline constexpr Rect START_BUTTON = {470, 585, 810, 675};

// Loads a screenshot; fails the test unless it is a full-size picture with several colours and
// text where its label is.
inline Engine::PixelImage CheckShot(const fs::path& folder, const Shot& s) {
    auto img = Engine::SoftwareRenderer::LoadImage((folder / s.file).string());
    EXPECT_TRUE(img) << s.file << " was not written";
    if (!img) return img;
    EXPECT_EQ(img.width, 1280) << s.file;
    EXPECT_EQ(img.height, 720) << s.file;
    EXPECT_GE(DistinctColours(img), 12) << s.file << " looks blank";
    EXPECT_GE(TextPixels(img, s.text, s.white), 150) << s.file << ": no text where the label is";
    return img;
}

// The screenshots of signup_to_room.script, and the menu's character model.
inline void CheckSignUpToRoomShots(const fs::path& folder) {
    for (const Shot& s : SIGNUP_TO_ROOM_SHOTS) CheckShot(folder, s);
    const auto menu = Engine::SoftwareRenderer::LoadImage((folder / "03_menu.png").string());
    EXPECT_GE(OrangePixels(menu, {460, 180, 820, 560}), 2000) << "the menu shows no Tiki model";
    // Drawn whole, depth tested: the floor it stands on does not cut its feet off, and its belly
    // (in front of the face) covers neither eye.
    EXPECT_GE(OrangePixels(menu, {500, 450, 700, 490}), 3000) << "the Tiki model's feet are hidden";
    EXPECT_GE(EyePixels(menu, {540, 300, 615, 360}), 300) << "the Tiki model's left eye is hidden";
    EXPECT_GE(EyePixels(menu, {615, 300, 700, 360}), 300) << "the Tiki model's right eye is hidden";
}

// ---- the fixture base ----

class EndToEndRun : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        work = fs::temp_directory_path() / ("velmor-e2e-" + std::to_string(getpid()) + "-" + test);
        fs::remove_all(work);
        fs::create_directories(work);
        // One folder per test: the tests run side by side and several take the sign-up screenshots.
        shots = BuildDir() / "e2e-shots" / test;
        fs::remove_all(shots);
        fs::create_directories(shots);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(work);
    }

    // A headless client against `address` trusting `ca`, its cache and log in the work folder.
    std::vector<std::string> Client(const std::string& name, std::vector<std::string> extra) const {
        std::vector<std::string> args = {(BuildDir() / "src" / "app" / "velmor").string(), "--headless",
                                         "--server", address, "--ca-file", ca,
                                         "--cache-dir", (work / name).string(), "--log", (work / (name + ".log")).string(),
                                         "--time-scale", "4"};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    // signup_to_room.script filled in, written to the work folder; returns its path.
    std::string Script(const std::string& guest, const std::string& nick, const std::string& then) const {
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
    std::string address;  // the server, set by the test's own SetUp
    std::string ca;       // the certificate the client trusts for it
};

}  // namespace VelmorTest::E2e
