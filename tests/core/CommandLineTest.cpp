#include "core/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Velmor {
namespace {

// A command line of each kind of option, with the values it read.
struct Sample {
    bool quiet = false;
    std::string out = "out";
    int players = 4;
    std::uint64_t seed = 1;
    std::string mode = "fast";
    CommandLine line{"usage: sample [options]\n"};

    Sample() {
        line.Flag("quiet", quiet, "say nothing")
            .Text("out", "DIR", out, "where it goes")
            .Number("players", "N", players, 2, 4, "players, 2 to 4")
            .Number<std::uint64_t>("seed", "S", seed, 0, UINT64_MAX, "the seed")
            .Value("mode", "fast|slow", [this](const std::string& v) -> std::string {
                if (v != "fast" && v != "slow") return "must be fast or slow";
                mode = v;
                return {};
            }, "how it runs");
    }
};

TEST(CommandLine, RefusalsNameTheOptionAndTheProblem) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus=1'"},
        {{"--pla", "3"}, "unknown option '--pla'"},   // no guessing of shortened names
        {{"-x"}, "unknown option '-x'"},
        {{"stray"}, "unknown argument 'stray'"},
        {{"--quiet", "--", "--out"}, "unknown argument '--out'"},
        {{"--out"}, "--out needs a value"},
        {{"--out="}, "--out needs a value"},
        {{"--quiet=yes"}, "--quiet takes no value"},
        {{"--help=1"}, "--help takes no value"},
        {{"--players", "5"}, "--players '5': must be a whole number from 2 to 4"},
        {{"--players=3x"}, "--players '3x': must be a whole number from 2 to 4"},
        {{"--players", "-3"}, "--players '-3': must be a whole number from 2 to 4"},
        {{"--seed", "-1"}, "--seed '-1': must be a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "--seed '18446744073709551616': must be a whole number"},
        {{"--mode", "odd"}, "--mode 'odd': must be fast or slow"},
        {{"--players", "3", "--mode", "odd", "--bogus"}, "unknown option '--bogus'"},
    };
    for (const auto& c : cases) {
        Sample s;
        const std::string error = s.line.Parse(c.args);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.args.front() << ": " << error;
    }
}

TEST(CommandLine, ReadsBothSpellingsKeepsDefaultsAndTheLastOfARepeat) {
    Sample given;
    ASSERT_EQ(given.line.Parse({"--quiet", "--out=a", "--players", "2", "--seed=18446744073709551615", "--mode", "slow",
                                "--players", "3", "--out", "-"}),
              "");
    EXPECT_TRUE(given.quiet);
    EXPECT_EQ(given.out, "-");
    EXPECT_EQ(given.players, 3);
    EXPECT_EQ(given.seed, UINT64_MAX);
    EXPECT_EQ(given.mode, "slow");
    EXPECT_FALSE(given.line.Help());

    Sample none;
    ASSERT_EQ(none.line.Parse({}), "");
    EXPECT_FALSE(none.quiet);
    EXPECT_EQ(none.out, "out");
    EXPECT_EQ(none.players, 4);
    EXPECT_EQ(none.seed, 1u);
    EXPECT_EQ(none.mode, "fast");

    Sample refused;   // a refused value leaves the default
    EXPECT_NE(refused.line.Parse({"--mode", "odd"}), "");
    EXPECT_EQ(refused.mode, "fast");
}

TEST(CommandLine, HelpListsEveryOptionWithItsValueName) {
    for (const char* help : {"--help", "-h"}) {
        Sample s;
        EXPECT_EQ(s.line.Parse({"--players", "2", help}), "");
        EXPECT_TRUE(s.line.Help()) << help;
    }
    const std::string usage = Sample().line.Usage();
    EXPECT_EQ(usage.rfind("usage: sample [options]\n", 0), 0u) << usage;
    for (const char* entry : {"--quiet ", "--out DIR ", "--players N ", "--seed S ", "--mode fast|slow ", "--help"})
        EXPECT_NE(usage.find(entry), std::string::npos) << entry << " in\n" << usage;
    EXPECT_NE(usage.find("players, 2 to 4"), std::string::npos);
    EXPECT_LT(usage.find("--mode"), usage.find("--help")) << "--help comes last";
}

}  // namespace
}  // namespace Velmor
