// Web downloads over file:// and loopback HTTP, and the bundle download cache.
#include "LoopbackHttpServer.h"
#include "TempFolder.h"

#include "engine/bundle/BundleCache.h"
#include "engine/log/Log.h"
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

using Engine::BundleCache;
using Engine::Hash128;
using Engine::WebRequest;
using VelmorTest::TempFolder;

namespace {

std::string FileUrl(const std::filesystem::path& path) { return "file://" + path.string(); }

// Blocks until the request has ended, well or badly, and hands the same request back, so a test
// can start a download and read its result in one expression.
std::shared_ptr<WebRequest> Finished(std::shared_ptr<WebRequest> request) {
    request->Wait();
    return request;
}

// Each test gets a new fixture and with it two folders of its own: one for the bundle cache, one
// holding the files to download.
class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override { BundleCache::SetFolder(m_Cache.Path()); }
    // The cache folder is static state of BundleCache. It is set back here, before the fixture's
    // destructor takes m_Cache away, so later tests in the same process do not inherit this test's
    // folder.
    void TearDown() override { BundleCache::SetFolder(BundleCache::DefaultFolder()); }

    TempFolder m_Cache;
    TempFolder m_Server;
};

}  // namespace

TEST_F(DownloadTest, PlainDownloadsOverFileAndHttp) {
    TempFolder::Write(m_Server.Path() / "hello.txt", std::string("hello, board"));
    auto local = Finished(WebRequest::Get(FileUrl(m_Server.Path() / "hello.txt")));
    EXPECT_EQ(local->Error(), "");
    EXPECT_EQ(local->Text(), "hello, board");
    EXPECT_EQ(local->Progress(), 1.0f);

    VelmorTest::LoopbackHttpServer server(m_Server.Path());
    auto web = Finished(WebRequest::Get(server.BaseUrl() + "hello.txt"));
    EXPECT_EQ(web->Error(), "");
    EXPECT_EQ(web->Status(), 200);
    EXPECT_EQ(web->Text(), "hello, board");

    // The server sends the body "not found" with its 404, yet Data() must stay empty: the text of
    // an error page is never handed out as content.
    auto missing = Finished(WebRequest::Get(server.BaseUrl() + "nothing.txt"));
    EXPECT_EQ(missing->Status(), 404);
    EXPECT_NE(missing->Error().find("404"), std::string::npos);
    EXPECT_TRUE(missing->Data().empty());

    auto noFile = Finished(WebRequest::Get(FileUrl(m_Server.Path() / "nothing.txt")));
    EXPECT_FALSE(noFile->Error().empty());
    // A scheme that is neither file nor http must still end the request with an error, otherwise
    // Wait() would not return.
    auto refused = Finished(WebRequest::Get("ftp://127.0.0.1/x"));
    EXPECT_FALSE(refused->Error().empty());
}

TEST_F(DownloadTest, CachedBundleIsFetchedOnceThenReadFromTheCache) {
    const std::string content = "bundle bytes";
    // The hash is taken over the very bytes being served, which is the part the manifest plays in
    // the game.
    const Hash128 hash = Hash128::Of(content.data(), content.size());
    TempFolder::Write(m_Server.Path() / "resources", content);
    VelmorTest::LoopbackHttpServer server(m_Server.Path());

    auto first = Finished(BundleCache::Download(server.BaseUrl() + "resources", "resources", hash));
    EXPECT_EQ(first->Error(), "");
    EXPECT_FALSE(first->FromCache());
    EXPECT_TRUE(BundleCache::IsCached("resources", hash));
    // Same name and same hash, so the cached copy answers. The server's count staying at 1
    // confirms it independently of FromCache().
    auto second = Finished(BundleCache::Download(server.BaseUrl() + "resources", "resources", hash));
    EXPECT_EQ(second->Text(), content);
    EXPECT_TRUE(second->FromCache());
    EXPECT_EQ(server.RequestsFor("resources"), 1);

    // Clearing removes the cached bundles only, never other files of the cache folder.
    TempFolder::Write(m_Cache.Path() / "keep.txt", std::string("other data"));
    EXPECT_TRUE(BundleCache::ClearCache());
    EXPECT_FALSE(BundleCache::IsCached("resources", hash));
    EXPECT_TRUE(std::filesystem::exists(m_Cache.Path() / "keep.txt"));
    // With the cache cleared the same call has to go back to the server, which raises its count
    // from 1 to 2.
    auto third = Finished(BundleCache::Download(server.BaseUrl() + "resources", "resources", hash));
    EXPECT_FALSE(third->FromCache());
    EXPECT_EQ(server.RequestsFor("resources"), 2);
}

TEST_F(DownloadTest, ContentNotMatchingTheManifestHashIsRejected) {
    TempFolder::Write(m_Server.Path() / "resources", std::string("tampered bytes"));
    const std::string expected = "original bytes";
    // The served and the expected text are both 14 bytes long, so a check of the size alone would
    // not notice the difference; only the content hash does.
    const Hash128 hash = Hash128::Of(expected.data(), expected.size());
    // Has to exist before the download starts, so that the rejection message is captured.
    Engine::LogCapture log;
    auto request = Finished(BundleCache::Download(FileUrl(m_Server.Path() / "resources"), "resources", hash));
    EXPECT_NE(request->Error().find("does not match the manifest"), std::string::npos);
    EXPECT_TRUE(request->Data().empty());
    EXPECT_TRUE(log.Contains("Bundle resources rejected: content hash"));
    EXPECT_FALSE(BundleCache::IsCached("resources", hash)) << "a rejected download must not be cached";

    // A damaged copy in the cache is dropped and the bundle fetched again.
    TempFolder::Write(m_Server.Path() / "resources", expected);
    // Writes wrong bytes straight to the place where the cache looks for this name and hash.
    // FileFor returns an optional, which holds a path here because the name is a plain one.
    TempFolder::Write(*BundleCache::FileFor("resources", hash), std::string("bit rot"));
    auto again = Finished(BundleCache::Download(FileUrl(m_Server.Path() / "resources"), "resources", hash));
    EXPECT_EQ(again->Error(), "");
    EXPECT_EQ(again->Text(), expected);
    // The right text alone would not show where it came from; this shows that the damaged copy was
    // not used.
    EXPECT_FALSE(again->FromCache());
}

TEST_F(DownloadTest, NamesNeverLeaveTheCacheFolder) {
    const Hash128 hash(7, 7);
    // Covers the parent folder, a climb out of the folder, an absolute path, and both kinds of
    // slash inside a name.
    for (const char* bad : {"..", "../outside", "/etc/passwd", "a/b", "a\\b", ""}) {
        EXPECT_FALSE(BundleCache::FileFor(bad, hash)) << bad;
        auto request = BundleCache::Download(FileUrl(m_Server.Path() / "x"), bad, hash);
        // No Wait() here: a bad name is refused before Download returns, so the request is already
        // done.
        EXPECT_TRUE(request->IsDone());
        EXPECT_NE(request->Error().find("rejected"), std::string::npos);
    }
    // A good name is not enough; a default-constructed hash gives no file either.
    EXPECT_FALSE(BundleCache::FileFor("resources", Hash128()));
    const auto file = BundleCache::FileFor("resources", hash);
    ASSERT_TRUE(file);
    // Cached files lie two levels below the bundles folder, so going up twice from the file must
    // arrive there.
    EXPECT_EQ(file->parent_path().parent_path(), m_Cache.Path() / "bundles");
}
