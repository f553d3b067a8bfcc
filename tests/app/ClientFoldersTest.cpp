// The client's folders from its command line: downloads land one "bundles" level under the cache
// folder, the preferences beside them unless --prefs says otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/ClientFolders.h"
#include "assets/TempFolder.h"
#include "engine/bundle/BundleCache.h"
#include "engine/bundle/Hash128.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PlayerPrefs.h"

using Velmor::App::AppOptions;
using Velmor::App::ClientFolders;
using VelmorTest::TempFolder;

namespace {

class ClientFoldersTest : public ::testing::Test {
protected:
    // The bundle folder and the preferences path are static settings shared by the whole process.
    // Without this reset, later tests would go on using paths inside this test's temporary folder.
    void TearDown() override {
        Engine::BundleCache::SetFolder(Engine::BundleCache::DefaultFolder());
        Engine::PlayerPrefs::SetPath("");
    }
    TempFolder m_Root;
};

}  // namespace

TEST_F(ClientFoldersTest, ADownloadLandsOneBundlesLevelUnderTheCacheFolder) {
    // Two missing levels, so Apply has to create the parent folder as well.
    const std::filesystem::path cache = m_Root.Path() / "made" / "cache";   // not there yet
    const std::string content = "bundle bytes";
    // The hash is taken from the served bytes and later serves as the file name in the cache.
    const Engine::Hash128 hash = Engine::Hash128::Of(content.data(), content.size());
    TempFolder::Write(m_Root.Path() / "served" / "resources", content);

    AppOptions options;
    options.cacheDir = cache.string();
    ClientFolders::From(options).Apply();
    ASSERT_TRUE(std::filesystem::is_directory(cache));

    auto request = Engine::BundleCache::Download("file://" + (m_Root.Path() / "served" / "resources").string(),
                                                 "resources", hash);
    // Waits for the request to end; the error and the files can be checked only after that.
    request->Wait();
    ASSERT_EQ(request->Error(), "");
    EXPECT_TRUE(std::filesystem::is_regular_file(cache / "bundles" / "resources" / hash.ToString()));
    // Guards against the level being added twice, once by the client's folders and once by the
    // cache.
    EXPECT_FALSE(std::filesystem::exists(cache / "bundles" / "bundles"));
    EXPECT_EQ(Engine::PlayerPrefs::Path(), (cache / "velmor-prefs.json").string());
}

TEST_F(ClientFoldersTest, ThePrefsOptionAndTheDefaultCacheFolder) {
    AppOptions options;
    options.cacheDir = (m_Root.Path() / "cache").string();
    options.prefsFile = (m_Root.Path() / "elsewhere.json").string();
    ClientFolders::From(options).Apply();
    EXPECT_EQ(Engine::PlayerPrefs::Path(), options.prefsFile);

    // No --cache-dir: the XDG cache folder, the preferences in it.
    const char* saved = std::getenv("XDG_CACHE_HOME");
    // The value is copied because setenv may invalidate the pointer that getenv returned. The
    // optional keeps an unset variable apart from an empty one.
    const std::optional<std::string> before = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("XDG_CACHE_HOME", m_Root.Path().c_str(), 1);
    // Must run while the changed variable is in force. Apply is not called, so only the computed
    // paths are checked.
    const ClientFolders defaults = ClientFolders::From(AppOptions{});
    // The environment is put back before the checks, so their outcome cannot affect it.
    if (before) ::setenv("XDG_CACHE_HOME", before->c_str(), 1); else ::unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(defaults.cacheFolder, m_Root.Path() / "velmor");
    EXPECT_EQ(defaults.prefsFile, (m_Root.Path() / "velmor" / "velmor-prefs.json").string());
}
