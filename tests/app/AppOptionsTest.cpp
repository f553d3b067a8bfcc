/*
 * Checks how a list of arguments becomes an options record or an error text. Parse returns both
 * together: ok() tells whether the record may be used, and error says what was wrong. The tests
 * cover the defaults, a command line that sets nearly every option, a table of rejected command
 * lines, and the help and display-check flags. They share no state, so they can run in any order.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

using Velmor::App::AppOptionsParser;

TEST(AppOptions, DefaultsWithoutArguments) {
    const auto r = AppOptionsParser::Parse(std::vector<std::string>{});
    // Stops here on an error and prints it, since the options are only worth comparing after a
    // successful parse.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.server, "wss://127.0.0.1:8081");
    EXPECT_EQ(r.options.lang, "");   // the environment's language, else Korean
    EXPECT_EQ(r.options.width, 1280);
    EXPECT_EQ(r.options.height, 720);
    EXPECT_DOUBLE_EQ(r.options.timeScale, 1.0);
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.autoplay);
    EXPECT_TRUE(r.options.bundles.empty());
}

TEST(AppOptions, ReadsEveryOptionBothSpellings) {
    // Mixes the two spellings: "--lang=en" in one argument and "--size", "800x600" in two. Flags
    // such as "--headless" take no value, so the argument after them is read as the next option.
    const auto r = AppOptionsParser::Parse({"--server", "wss://127.0.0.1:9000", "--ca-file=/tmp/ca.pem",
                                            "--bundles", "file:///tmp/b", "--prefs", "p.json", "--cache-dir", "c",
                                            "--lang=en", "--headless", "--size", "800x600", "--time-scale", "4",
                                            "--log", "l.txt", "--script", "s.txt", "--autoplay", "--guest",
                                            "01234567890", "--nickname", "Bot_1", "--autoplay-seed=42",
                                            "--autoplay-room", "4", "--autoplay-games=3", "--autoplay-shots", "shots",
                                            "--frame-stats"});
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& o = r.options;
    EXPECT_EQ(o.server, "wss://127.0.0.1:9000");
    EXPECT_EQ(o.caFile, "/tmp/ca.pem");
    EXPECT_EQ(o.bundles, "file:///tmp/b");
    EXPECT_EQ(o.prefsFile, "p.json");
    EXPECT_EQ(o.cacheDir, "c");
    EXPECT_EQ(o.lang, "en");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_DOUBLE_EQ(o.timeScale, 4.0);
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.guestCode, "01234567890");
    EXPECT_EQ(o.nickname, "Bot_1");
    EXPECT_EQ(o.autoplaySeed, 42u);
    EXPECT_EQ(o.autoplayRoomSeats, 4);
    EXPECT_EQ(o.autoplayGames, 3);
    EXPECT_EQ(o.autoplayShots, "shots");
    EXPECT_TRUE(o.frameStats);
    // The defaults of the autoplay options are checked here, next to the values that were just
    // set, to show that each of them really changed.
    const auto defaults = AppOptionsParser::Parse(std::vector<std::string>{}).options;
    EXPECT_EQ(defaults.autoplaySeed, 1u);
    EXPECT_EQ(defaults.autoplayRoomSeats, 0);   // joins rooms
    EXPECT_EQ(defaults.autoplayGames, 0);       // plays on
    EXPECT_FALSE(defaults.frameStats);
}

TEST(AppOptions, BadCommandLinesNameTheProblem) {
    // One rejected command line and a piece of the message it must produce. Only a piece is
    // compared, so the rest of the wording may change.
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--server"}, "--server needs a value"},
        {{"--server", "http://127.0.0.1"}, "must be a wss:// address"},
        {{"--server", "ws://127.0.0.1:8081"}, "ws:// (without TLS) is not supported"},
        {{"--server=ws://[::1]:8081/"}, "ws:// (without TLS) is not supported"},
        {{"--bundles", "ftp://x"}, "http://, https:// or file://"},
        {{"--lang", "fr"}, "ko or en"},
        {{"--size", "800"}, "WIDTHxHEIGHT"},
        {{"--size", "10x10"}, "each side"},
        {{"--size", "800x600x2"}, "WIDTHxHEIGHT"},
        {{"--time-scale", "0"}, "above 0"},
        {{"--time-scale", "abc"}, "above 0"},
        {{"--time-scale", "1000"}, "at most 100"},
        {{"--guest", "1234567890"}, "11 digits"},
        {{"--guest", "1234567890a"}, "11 digits"},
        {{"--nickname", "two words"}, "without spaces"},
        {{"--headless=yes"}, "takes no value"},
        {{"--autoplay-seed", "-1"}, "whole number"},
        {{"--autoplay-seed", "x"}, "whole number"},
        {{"--autoplay-room", "1"}, "2, 3 or 4"},
        {{"--autoplay-room", "5"}, "2, 3 or 4"},
        {{"--autoplay-games", "-2"}, "whole number"},
        {{"--frame-stats=1"}, "takes no value"},
    };
    for (const auto& c : cases) {
        const auto r = AppOptionsParser::Parse(c.args);
        // Prints the first argument to identify the case, so no entry of the table may have an
        // empty args list.
        EXPECT_FALSE(r.ok()) << c.args.front();
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << "error was: " << r.error;
    }
}

TEST(AppOptions, HelpIsRecognised) {
    EXPECT_TRUE(AppOptionsParser::Parse({"--help"}).options.help);
    EXPECT_TRUE(AppOptionsParser::Parse({"-h"}).options.help);
    EXPECT_TRUE(AppOptionsParser::Parse({"--check-display"}).options.checkDisplay);
    EXPECT_FALSE(AppOptionsParser::Parse({}).options.checkDisplay);
    // A flag given with "=value" is an error, as for --headless and --frame-stats above.
    EXPECT_FALSE(AppOptionsParser::Parse({"--check-display=1"}).ok());
    EXPECT_NE(AppOptionsParser::Usage().find("--script FILE"), std::string::npos);
}
