#pragma once
// The client's command line: where the server and the bundles are, where preferences, cache and
// log go, how the program runs (window or headless, size, time scale) and how it is driven from
// outside (a UI script, the autoplay bot, a fixed guest code and nickname).
#include <optional>
#include <string>
#include <vector>

namespace Velmor::App {

struct AppOptions {
    static constexpr const char* DEFAULT_SERVER = "wss://127.0.0.1:8081";

    std::string server = DEFAULT_SERVER;
    std::string caFile;
    std::string bundles;   // empty: file:// of the build's bundle folder
    std::string prefsFile;
    std::string cacheDir;
    std::string lang;      // empty: VELMOR_LANGUAGE, else Korean
    bool headless = false;
    int width = 1280;
    int height = 720;
    double timeScale = 1.0;
    std::string logFile;
    std::string scriptFile;
    bool autoplay = false;
    unsigned autoplaySeed = 1;   // the bot's choices: the same seed, the same choices
    std::string guestCode;
    std::string nickname;
    int autoplayRoomSeats = 0;   // 2 to 4: the bot makes a room of that many seats instead of joining one
    int autoplayGames = 0;       // the bot quits (code 0) back at the menu after this many games; 0: never
    std::string autoplayShots;   // folder for the bot's screenshots of the board and the result
    bool frameStats = false;     // log frame times (logic, draw) over each game
    bool help = false;
    bool checkDisplay = false;   // only tell whether a window can be shown, by the exit code
};

struct AppOptionsResult {
    AppOptions options;
    std::string error;   // empty when the command line was good

    bool ok() const { return error.empty(); }
};

class AppOptionsParser {
public:
    // Reads the arguments after the program name. Options take their value as the next argument
    // or after '=' ("--size 800x600", "--size=800x600").
    static AppOptionsResult Parse(const std::vector<std::string>& args);
    static AppOptionsResult Parse(int argc, char** argv);
    static std::string Usage();
};

}  // namespace Velmor::App
