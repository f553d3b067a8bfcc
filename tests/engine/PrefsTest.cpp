/*
 * Stores preferences in a JSON file and reads them back, with each test working in a temporary
 * directory of its own. Setters change values in memory, Save writes them out, and SetPath
 * discards what is in memory and loads the given file. Calling SetPath again is therefore how the
 * tests force a real read from disk. The error tests capture the log to see that bad files and
 * failed saves are reported.
 */
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

struct PrefsTest : ::testing::Test {
    TestEngine engine;
    // The test's name is part of the path, so tests do not meet in one directory. It has to be
    // declared before the file path, which is built from it.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("velmor_prefs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string file = (dir / "prefs.json").string();
    // Clears leftovers of an aborted run. The directory is not created again here, so Save has to
    // make it.
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

}  // namespace

TEST_F(PrefsTest, SaveAndReload) {
    PlayerPrefs::SetPath(file);
    EXPECT_EQ(PlayerPrefs::GetInt("OPTION_SOUND", 1), 1);
    // Reading with a default does not create the key.
    EXPECT_FALSE(PlayerPrefs::HasKey("OPTION_SOUND"));
    PlayerPrefs::SetInt("OPTION_SOUND", 0);
    PlayerPrefs::SetInt("OPTION_PUSHNOTI", 1);
    PlayerPrefs::SetString("name", "\xEB\xA7\x88\xEB\xB8\x94");  // UTF-8 text survives
    PlayerPrefs::SetString("gone", "x");
    PlayerPrefs::DeleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::Save());
    // No temporary file is left beside the real one after a successful save.
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

    PlayerPrefs::SetPath("");  // forget
    EXPECT_FALSE(PlayerPrefs::HasKey("OPTION_SOUND"));
    PlayerPrefs::SetPath(file);
    EXPECT_EQ(PlayerPrefs::GetInt("OPTION_SOUND", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("OPTION_PUSHNOTI", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "\xEB\xA7\x88\xEB\xB8\x94");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    // Wrong kind reads the default.
    EXPECT_EQ(PlayerPrefs::GetInt("name", 5), 5);
    // The stored value is the number 0, and a string read does not convert it.
    EXPECT_EQ(PlayerPrefs::GetString("OPTION_SOUND", "d"), "d");
}

TEST_F(PrefsTest, BrokenFileIsLoggedAndEmpty) {
    std::filesystem::create_directories(dir);
    // In turn: malformed JSON, a root that is not an object, an empty file, and an object with one
    // unusable member, since 1.5 is not an integer.
    for (const char* content : {"{not json", "[1,2]", "", "{\"a\": 1.5, \"b\": 3}"}) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before SetPath reads the file.
        std::ofstream(file, std::ios::trunc) << content;
        // Created anew for each content, so an earlier message cannot satisfy the check below.
        LogCapture log;
        PlayerPrefs::SetPath(file);
        EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1) << content;
        EXPECT_FALSE(log.Lines().empty()) << content;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("b", -1), 3);  // the good member of the last file is kept
    // A value that failed to load does not block its key: it can be set, saved and read again.
    PlayerPrefs::SetInt("a", 2);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetPath(file);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

TEST_F(PrefsTest, SaveWithoutPathFails) {
    LogCapture log;
    PlayerPrefs::SetInt("k", 1);
    // No path was set in this test, so Save returns false and logs instead of choosing a place
    // itself.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains("not saved"));
}
