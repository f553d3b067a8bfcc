// The client without --headless on the video drivers SDL falls back to when there is no display
// ("offscreen", "dummy"): it refuses to run an invisible window and says to use --headless; and
// --check-display answers by its exit code, as scripts/play asks it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "EndToEndRun.h"

namespace {

using namespace VelmorTest::E2e;

TEST(Display, NoInvisibleWindowWithoutHeadless) {
    const fs::path work = fs::temp_directory_path() / ("velmor-display-" + std::to_string(getpid()));
    fs::create_directories(work);
    const std::string client = (BuildDir() / "src" / "app" / "velmor").string();
    for (const char* driver : {"offscreen", "dummy"}) {
        ASSERT_EQ(setenv("SDL_VIDEODRIVER", driver, 1), 0);
        {
            Child run({client, "--cache-dir", (work / "cache").string(), "--server", "wss://127.0.0.1:9"},
                      work / "run.out");
            ASSERT_TRUE(run.Started());
            EXPECT_EQ(run.Wait(std::chrono::seconds(30)), std::optional<int>(1)) << driver << ": " << run.Output();
            EXPECT_NE(run.Output().find("run with --headless"), std::string::npos) << driver << ": " << run.Output();
        }
        Child check({client, "--check-display"}, work / "check.out");
        ASSERT_TRUE(check.Started());
        EXPECT_EQ(check.Wait(std::chrono::seconds(30)), std::optional<int>(1)) << driver << ": " << check.Output();
        EXPECT_NE(check.Output().find("no display"), std::string::npos) << check.Output();
    }
    ASSERT_EQ(setenv("SDL_VIDEODRIVER", "offscreen", 1), 0);
    fs::remove_all(work);
}

}  // namespace
