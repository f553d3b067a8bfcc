/*
 * Describes the client's options once, in Describe, and uses that description both to read
 * arguments and to print the usage text. Parse binds the options to a fresh AppOptions, lets
 * CommandLine fill it, and hands back the error text with it. A value's check returns an empty
 * string to accept it or the reason for refusing it, and stores the value only after its tests
 * have passed.
 */
#include "app/AppOptions.h"

#include "core/CommandLine.h"

#include <climits>
#include <cmath>
#include <string_view>

namespace Velmor::App {
namespace {

// The help and error texts of `size` and `time-scale` repeat some of these limits as plain words,
// so a change here needs the same change there.
constexpr int MIN_SIDE = 160;
constexpr int MAX_SIDE = 7680;
constexpr double MAX_TIME_SCALE = 100.0;
constexpr std::size_t GUEST_CODE_LENGTH = 11;

// substr stops at the end of the text, so one shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// True for an empty text as well; the guest code check tests the length first.
bool AllDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Every option of the client, read into o.
void Describe(CommandLine& line, AppOptions& o) {
    // The callbacks keep references to `o`, so it must stay alive for as long as `line` is used to
    // parse.
    line.Value("server", "URL", [&o](const std::string& v) -> std::string {
            // The connection is TLS only: a ws:// address would be accepted here and then never connect.
            if (StartsWith(v, "ws://")) return "must be a wss:// address: ws:// (without TLS) is not supported";
            if (!StartsWith(v, "wss://")) return "must be a wss:// address";
            o.server = v;
            return {};
        }, "game server, wss:// only (default wss://127.0.0.1:8081)")
        .Text("ca-file", "FILE", o.caFile, "trust this CA certificate (PEM) for the server and bundles")
        .Value("bundles", "URL", [&o](const std::string& v) -> std::string {
            if (!StartsWith(v, "http://") && !StartsWith(v, "https://") && !StartsWith(v, "file://"))
                return "must be an http://, https:// or file:// address";
            o.bundles = v;
            return {};
        }, "bundle folder: http://, https:// or file:// (default: the build's bundles)")
        .Text("prefs", "FILE", o.prefsFile, "preferences file (default: velmor-prefs.json in the cache folder)")
        .Text("cache-dir", "DIR", o.cacheDir, "download cache folder")
        .Value("lang", "ko|en", [&o](const std::string& v) -> std::string {
            if (v != "ko" && v != "en") return "must be ko or en";
            o.lang = v;
            return {};
        }, "display language (default: $VELMOR_LANGUAGE, else ko)")
        .Flag("headless", o.headless, "no window (OpenGL ES on the software rasteriser, for screenshots)")
        .Value("size", "WxH", [&o](const std::string& v) -> std::string {
            // "1280x720" splits at index 4 into "1280" and "720". The npos test must stay first,
            // as it keeps the reads after it from running on a text without an 'x'.
            const auto x = v.find('x');
            int w = 0;
            int h = 0;
            if (x == std::string::npos || !CommandLine::ReadNumber(std::string_view(v).substr(0, x), w) ||
                !CommandLine::ReadNumber(std::string_view(v).substr(x + 1), h))
                return "must be WIDTHxHEIGHT, for example 1280x720";
            if (w < MIN_SIDE || h < MIN_SIDE || w > MAX_SIDE || h > MAX_SIDE)
                return "each side must be from " + std::to_string(MIN_SIDE) + " to " + std::to_string(MAX_SIDE);
            o.width = w;
            o.height = h;
            return {};
        }, "window / screenshot size, each side 160 to 7680 (default 1280x720)")
        .Value("time-scale", "X", [&o](const std::string& v) -> std::string {
            double scale = 0;
            // isfinite is needed for NaN, which would slip past both comparisons because each of
            // them is false for it.
            if (!CommandLine::ReadNumber(v, scale) || !std::isfinite(scale) || scale <= 0 || scale > MAX_TIME_SCALE)
                return "must be a number above 0 and at most 100";
            o.timeScale = scale;
            return {};
        }, "game speed factor, above 0 and at most 100 (default 1)")
        .Text("log", "FILE", o.logFile, "also write the log to FILE")
        .Text("script", "FILE", o.scriptFile, "run UI automation commands from FILE")
        .Flag("autoplay", o.autoplay, "play as a polite bot")
        .Number("autoplay-seed", "N", o.autoplaySeed, 0u, unsigned{INT_MAX}, "the bot's choices come from this seed (default 1)")
        .Value("autoplay-room", "N", [&o](const std::string& v) -> std::string {
            int seats = 0;
            // 0, the default that means joining a room, cannot be given here; leaving the option
            // out is the way to get it.
            if (!CommandLine::ReadNumber(v, seats) || seats < 2 || seats > 4) return "must be 2, 3 or 4 seats";
            o.autoplayRoomSeats = seats;
            return {};
        }, "the bot makes a room of N seats (2 to 4) instead of joining one")
        .Number("autoplay-games", "N", o.autoplayGames, 0, INT_MAX,
                "the bot quits back at the menu after N games (default 0: never)")
        .Text("autoplay-shots", "DIR", o.autoplayShots, "the bot's screenshots of the board and the result go to DIR")
        .Value("guest", "CODE", [&o](const std::string& v) -> std::string {
            // The code is kept as text, so leading zeros survive.
            if (v.size() != GUEST_CODE_LENGTH || !AllDigits(v)) return "must be 11 digits";
            o.guestCode = v;
            return {};
        }, "eleven-digit guest code to sign in with")
        .Value("nickname", "NAME", [&o](const std::string& v) -> std::string {
            if (v.empty() || v.find(' ') != std::string::npos) return "must be non-empty and without spaces";
            o.nickname = v;
            return {};
        }, "nickname for signing up")
        .Flag("check-display", o.checkDisplay, "exit 0 when a window can be shown on a display, 1 when not")
        .Flag("frame-stats", o.frameStats,
              "log the frame times (logic and draw) over each game; headless, draws every frame");
}

constexpr const char* USAGE = "usage: velmor [options]\n";

}  // namespace

AppOptionsResult AppOptionsParser::Parse(const std::vector<std::string>& args) {
    AppOptionsResult result;
    CommandLine line(USAGE);
    Describe(line, result.options);
    // Parsing writes straight into result.options, so after an error some fields may already hold
    // values from the command line; callers look at ok() first. Help() is asked for only after
    // this call, when the arguments have been read.
    result.error = line.Parse(args);
    result.options.help = line.Help();
    return result;
}

AppOptionsResult AppOptionsParser::Parse(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program name; with an argc of 0 or 1 the list is empty and the
    // defaults stand.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

std::string AppOptionsParser::Usage() {
    // Describe needs an object to bind the options to, though nothing is parsed here and its
    // values are thrown away.
    AppOptions scratch;
    CommandLine line(USAGE);
    Describe(line, scratch);
    return line.Usage();
}

}  // namespace Velmor::App
