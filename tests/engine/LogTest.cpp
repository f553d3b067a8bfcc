// The log's line bound: a line of megabytes (a received message) is cut, on a character boundary,
// with the number of bytes left out; shorter lines pass unchanged.
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>

using Engine::Log;

TEST(Log, LongLinesAreCutOnACharacterBoundary) {
    const std::size_t max = Log::MAX_LINE_BYTES;
    struct Case {
        std::string line;
        std::size_t kept;   // bytes of the line kept
    };
    const std::string hangul = "\xED\x95\x9C";   // one three-byte character
    const Case cases[] = {
        {std::string(max, 'a'), max},
        {std::string(max + 1, 'a'), max},
        {std::string(max - 1, 'a') + hangul, max - 1},         // the character would straddle the cut
        {std::string(max - 2, 'a') + hangul + "b", max - 2},
        {std::string(15u << 20, 'x'), max},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.size());
        const std::string out = Log::Shorten(c.line);
        if (c.line.size() <= max) {
            EXPECT_EQ(out, c.line);
            continue;
        }
        EXPECT_EQ(out.substr(0, c.kept), c.line.substr(0, c.kept));
        EXPECT_EQ(out.substr(c.kept), "... [" + std::to_string(c.line.size() - c.kept) + " more bytes]");
    }
    Engine::LogCapture capture;
    Log::Info(std::string(3u << 20, 'y'));
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_LT(capture.Lines()[0].size(), max + 64);
}

// Whether a line of a level is written anywhere: the console below its level, no file and no
// capture means nowhere, so a caller may skip making it.
TEST(Log, WritesOnlyWhereALineGoes) {
    Log::SetConsoleLevel(Engine::LogLevel::Warning);
    EXPECT_FALSE(Log::Writes(Engine::LogLevel::Info));
    EXPECT_TRUE(Log::Writes(Engine::LogLevel::Warning));
    EXPECT_TRUE(Log::Writes(Engine::LogLevel::Error));
    {
        Engine::LogCapture capture;
        EXPECT_TRUE(Log::Writes(Engine::LogLevel::Debug));
    }
    EXPECT_FALSE(Log::Writes(Engine::LogLevel::Debug));
    Log::SetConsoleLevel(Engine::LogLevel::Info);
    EXPECT_TRUE(Log::Writes(Engine::LogLevel::Info));
    EXPECT_FALSE(Log::Writes(Engine::LogLevel::Debug));
}
