/*
 * Turns the command line into an AppOptions, or into one error text for the first argument that
 * does not fit. Parse walks the arguments from left to right: switches without a value are handled
 * in place, and the others are looked up in the ValueOptions table, whose setters check the text
 * and store it. Whatever was set before an error stays in the result, so callers must look at ok()
 * before using the options. When an option is given twice, the later value wins.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>

namespace Velmor::App {
namespace {

// Both ends are allowed for each side of --size.
constexpr int MIN_SIDE = 160;
constexpr int MAX_SIDE = 7680;
// The error text of --time-scale and the usage text spell this limit out, so change them together.
constexpr double MAX_TIME_SCALE = 100.0;
// The same length is written out in the error text of --guest, in the usage text and in
// Autoplay::ResolveGuestCode.
constexpr std::size_t GUEST_CODE_LENGTH = 11;

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The whole text must be a number: "12a" stops at the 'a' and fails, as do an empty text, a
// leading '+' and a value too large for int.
bool ParseInt(std::string_view s, int& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseDouble(std::string_view s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // from_chars also reads "inf" and "nan", which the isfinite test turns away; a NaN would slip
    // through the range comparisons of the caller.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// True for an empty text as well, so the caller has to check the length itself.
bool AllDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Each option with a value: a setter that returns an error text or "".
using Setter = std::function<std::string(AppOptions&, const std::string&)>;

// The table is built once, on first use. A setter writes to the options only after its checks have
// passed, so a rejected value leaves the former one in place. A new option with a value needs an
// entry here and a line in Usage.
const std::map<std::string, Setter, std::less<>>& ValueOptions() {
    static const std::map<std::string, Setter, std::less<>> options = {
        {"--server",
         [](AppOptions& o, const std::string& v) -> std::string {
             // The connection is TLS only: a ws:// address would be accepted here and then never connect.
             if (StartsWith(v, "ws://")) return "must be a wss:// address: ws:// (without TLS) is not supported";
             if (!StartsWith(v, "wss://")) return "must be a wss:// address";
             o.server = v;
             return {};
         }},
        {"--ca-file", [](AppOptions& o, const std::string& v) { o.caFile = v; return std::string(); }},
        {"--bundles",
         [](AppOptions& o, const std::string& v) -> std::string {
             if (!StartsWith(v, "http://") && !StartsWith(v, "https://") && !StartsWith(v, "file://"))
                 return "must be an http://, https:// or file:// address";
             o.bundles = v;
             return {};
         }},
        {"--prefs", [](AppOptions& o, const std::string& v) { o.prefsFile = v; return std::string(); }},
        {"--cache-dir", [](AppOptions& o, const std::string& v) { o.cacheDir = v; return std::string(); }},
        {"--lang",
         [](AppOptions& o, const std::string& v) -> std::string {
             // The empty default, which leaves the choice to the environment, cannot be given
             // explicitly: "--lang=" is an error.
             if (v != "ko" && v != "en") return "must be ko or en";
             o.lang = v;
             return {};
         }},
        {"--size",
         [](AppOptions& o, const std::string& v) -> std::string {
             // For "1280x720" x is 4, so the width is read from "1280" and the height from "720".
             // With "800x600x2" the second part is "600x2", which ParseInt refuses.
             const auto x = v.find('x');
             int w = 0;
             int h = 0;
             if (x == std::string::npos || !ParseInt(std::string_view(v).substr(0, x), w) ||
                 !ParseInt(std::string_view(v).substr(x + 1), h))
                 return "must be WIDTHxHEIGHT, for example 1280x720";
             if (w < MIN_SIDE || h < MIN_SIDE || w > MAX_SIDE || h > MAX_SIDE)
                 return "each side must be from " + std::to_string(MIN_SIDE) + " to " + std::to_string(MAX_SIDE);
             o.width = w;
             o.height = h;
             return {};
         }},
        {"--time-scale",
         [](AppOptions& o, const std::string& v) -> std::string {
             double scale = 0;
             // Zero is excluded, so the game cannot be frozen from the command line, while exactly
             // 100 is accepted.
             if (!ParseDouble(v, scale) || scale <= 0 || scale > MAX_TIME_SCALE)
                 return "must be a number above 0 and at most 100";
             o.timeScale = scale;
             return {};
         }},
        {"--log", [](AppOptions& o, const std::string& v) { o.logFile = v; return std::string(); }},
        {"--script", [](AppOptions& o, const std::string& v) { o.scriptFile = v; return std::string(); }},
        {"--guest",
         [](AppOptions& o, const std::string& v) -> std::string {
             if (v.size() != GUEST_CODE_LENGTH || !AllDigits(v)) return "must be 11 digits";
             o.guestCode = v;
             return {};
         }},
        {"--autoplay-seed",
         [](AppOptions& o, const std::string& v) -> std::string {
             int seed = 0;
             // Read as a signed int, so the largest seed is 2147483647 although the option is
             // stored as unsigned.
             if (!ParseInt(v, seed) || seed < 0) return "must be a whole number from 0";
             o.autoplaySeed = static_cast<unsigned>(seed);
             return {};
         }},
        {"--autoplay-room",
         [](AppOptions& o, const std::string& v) -> std::string {
             int seats = 0;
             // The default 0, meaning that the bot joins a room, is not accepted as a value; leave
             // the option out for that.
             if (!ParseInt(v, seats) || seats < 2 || seats > 4) return "must be 2, 3 or 4 seats";
             o.autoplayRoomSeats = seats;
             return {};
         }},
        {"--autoplay-games",
         [](AppOptions& o, const std::string& v) -> std::string {
             int games = 0;
             if (!ParseInt(v, games) || games < 0) return "must be a whole number from 0";
             o.autoplayGames = games;
             return {};
         }},
        {"--autoplay-shots", [](AppOptions& o, const std::string& v) { o.autoplayShots = v; return std::string(); }},
        {"--nickname",
         [](AppOptions& o, const std::string& v) -> std::string {
             if (v.empty() || v.find(' ') != std::string::npos) return "must be non-empty and without spaces";
             o.nickname = v;
             return {};
         }},
    };
    return options;
}

}  // namespace

AppOptionsResult AppOptionsParser::Parse(const std::vector<std::string>& args) {
    AppOptionsResult result;
    AppOptions& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so a value may contain more of them. "--size=800x600" gives
        // the name "--size" and the value "800x600"; "--log=" gives an empty value, which is not
        // the same as none.
        if (const auto eq = name.find('='); StartsWith(name, "--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // Handled before the table lookup, so that a switch does not swallow the argument after
        // it.
        if (name == "--headless" || name == "--autoplay" || name == "--check-display" || name == "--frame-stats" ||
            name == "--help" || name == "-h") {
            if (inlineValue) {
                result.error = name + " takes no value";
                return result;
            }
            if (name == "--headless") o.headless = true;
            else if (name == "--autoplay") o.autoplay = true;
            else if (name == "--check-display") o.checkDisplay = true;
            else if (name == "--frame-stats") o.frameStats = true;
            else o.help = true;
            continue;
        }
        const auto& options = ValueOptions();
        const auto it = options.find(name);
        if (it == options.end()) {
            // Shows the argument as typed, including any "=value" part.
            result.error = "unknown option '" + args[i] + "'";
            return result;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Takes the next argument whatever it looks like and skips it in the loop: "--log
            // --headless" logs to a file named "--headless".
            value = args[++i];
        } else {
            result.error = name + " needs a value";
            return result;
        }
        if (std::string problem = it->second(o, value); !problem.empty()) {
            result.error = name + " '" + value + "': " + problem;
            return result;
        }
    }
    return result;
}

AppOptionsResult AppOptionsParser::Parse(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

// The defaults named here are plain text, not taken from AppOptions, so a changed default must be
// changed here too.
std::string AppOptionsParser::Usage() {
    return "usage: velmor [options]\n"
           "  --server URL        game server (default wss://127.0.0.1:8081)\n"
           "  --ca-file FILE      trust this CA certificate (PEM) for the server and bundles\n"
           "  --bundles URL       bundle folder: http://, https:// or file:// (default: the build's bundles)\n"
           "  --prefs FILE        preferences file (default: velmor-prefs.json in the cache folder)\n"
           "  --cache-dir DIR     download cache folder\n"
           "  --lang ko|en        display language (default: $VELMOR_LANGUAGE, else ko)\n"
           "  --headless          no window (OpenGL ES on the software rasteriser, for screenshots)\n"
           "  --size WxH          window / screenshot size (default 1280x720)\n"
           "  --time-scale X      game speed factor, above 0 and at most 100 (default 1)\n"
           "  --log FILE          also write the log to FILE\n"
           "  --script FILE       run UI automation commands from FILE\n"
           "  --autoplay          play as a polite bot\n"
           "  --autoplay-seed N   the bot's choices come from this seed (default 1)\n"
           "  --autoplay-room N   the bot makes a room of N seats (2 to 4) instead of joining one\n"
           "  --autoplay-games N  the bot quits back at the menu after N games (default 0: never)\n"
           "  --autoplay-shots DIR  the bot's screenshots of the board and the result go to DIR\n"
           "  --guest CODE        eleven-digit guest code to sign in with\n"
           "  --nickname NAME     nickname for signing up\n"
           "  --check-display     exit 0 when a window can be shown on a display, 1 when not\n"
           "  --frame-stats       log the frame times (logic and draw) over each game; headless, draws every frame\n"
           "  --help              this text\n";
}

}  // namespace Velmor::App
