// The bundle folder over HTTPS on the WebSocket port: files served whole with their length,
// nothing outside the folder, and the same port still upgrades to WebSocket.
#include "server/TestServer.h"

#include "engine/bundle/BundleCache.h"
#include "engine/bundle/Hash128.h"

#include <gtest/gtest.h>

#include <fstream>

namespace VelmorServerTest {
namespace {

// Fills the server's bundle folder with known files before the server starts, then fetches them
// over HTTPS and compares status, length and body. The first test sends raw requests, including
// paths that must be refused; the second goes through the client's own download classes. Those
// keep their cache folder and CA file in static settings shared by the whole process, so the order
// of the Set calls matters and the test puts them back at its end.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(ServerBundles, FilesAreServedAndNothingOutsideTheFolder) {
    TestServer server;
    const std::string payload(100000, 'b');
    Write(server.BundlesDir() / "Android" / "resources", payload);
    Write(server.BundlesDir() / "Android" / "Android.manifest", "{\"bundles\":[]}");
    // This file, the one outside and the link really exist, so a 404 for them means the server
    // refused them and not that nothing was found.
    Write(server.BundlesDir() / ".hidden", "secret");
    Write(server.DataDir().parent_path() / "outside.txt", "outside");
    // The link's own name lies inside the folder and only its target lies outside, so checking the
    // text of the path is not enough to catch it.
    std::filesystem::create_symlink(server.DataDir().parent_path() / "outside.txt", server.BundlesDir() / "link.txt");
    server.Start();

    const auto got = HttpsRequest(server.Port(), server.CaFile(), "/bundles/Android/resources");
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.contentLength, std::to_string(payload.size()));
    EXPECT_EQ(got.body, payload);
    // The query must be cut off before the file is looked up, or "?v=3" would become part of the
    // name.
    const auto manifest = HttpsRequest(server.Port(), server.CaFile(), "/bundles/Android/Android.manifest?v=3");
    EXPECT_EQ(manifest.status, 200);
    EXPECT_EQ(manifest.body, "{\"bundles\":[]}");
    // HEAD reports the same length as GET, 100000, but carries no body.
    const auto head = HttpsRequest(server.Port(), server.CaFile(), "/bundles/Android/resources", "HEAD");
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.contentLength, std::to_string(payload.size()));
    EXPECT_TRUE(head.body.empty());

    // The climbs out come plain, with encoded dots, with an encoded slash and from a subfolder.
    // The doubled slash and the encoded zero byte sit around a file that is served under its exact
    // path, yet they get the same 404.
    for (const char* target : {"/bundles/../outside.txt", "/bundles/%2e%2e/outside.txt", "/bundles/..%2foutside.txt",
                               "/bundles/Android/../../outside.txt", "/bundles/link.txt", "/bundles/.hidden",
                               "/bundles/Android", "/bundles/", "/bundles/missing", "/outside.txt",
                               "/bundles/Android//resources", "/bundles/Android/resources%00"}) {
        const auto refused = HttpsRequest(server.Port(), server.CaFile(), target);
        EXPECT_EQ(refused.status, 404) << target;
        // Most bad targets contain this word as well, so the check catches both leaked file text
        // and an answer that echoes the path.
        EXPECT_EQ(refused.body.find("outside"), std::string::npos) << target;
    }
    EXPECT_EQ(HttpsRequest(server.Port(), server.CaFile(), "/bundles/Android/resources", "POST").status, 405);

    auto client = server.Connect();
    EXPECT_EQ(client->Expect("connected").size(), 1u) << "the greeting is the command alone";
}

// The client's bundle downloads (manifest and cached bundles) from this server: its own
// certificate is trusted only once the client is given the CA file.
TEST(ServerBundles, TheClientDownloadsThemOverHttpsWithTheCaFile) {
    TestServer server;
    const std::string payload(5000, 'r');
    Write(server.BundlesDir() / "Android" / "resources", payload);
    server.Start();
    const std::string folder = "https://127.0.0.1:" + std::to_string(server.Port()) + "/bundles/Android/";
    const auto cache = server.DataDir().parent_path() / "client-cache";
    Engine::BundleCache::SetFolder(cache);
    const Engine::Hash128 hash = Engine::Hash128::Of(payload.data(), payload.size());

    Engine::BundleCache::SetCaFile({});
    auto untrusted = Engine::WebRequest::Get(folder + "resources", Engine::BundleCache::RequestOptions());
    untrusted->Wait();
    // The error has to mention the certificate; a refused connection or a missing file would not
    // count as the expected failure.
    EXPECT_NE(untrusted->Error().find("certificate"), std::string::npos) << untrusted->Error();

    Engine::BundleCache::SetCaFile(server.CaFile().string());
    // RequestOptions is called again here because the CA file has changed since the first request.
    auto plain = Engine::WebRequest::Get(folder + "resources", Engine::BundleCache::RequestOptions());
    plain->Wait();
    EXPECT_EQ(plain->Error(), "");
    EXPECT_EQ(plain->Text(), payload);
    auto cached = Engine::BundleCache::Download(folder + "resources", "resources", hash);
    cached->Wait();
    EXPECT_EQ(cached->Error(), "");
    EXPECT_EQ(cached->Data().size(), payload.size());
    // The cache folder belongs to this test and starts without the bundle, so the first download
    // comes from the server and only then is the hash found in the cache.
    EXPECT_FALSE(cached->FromCache());
    EXPECT_TRUE(Engine::BundleCache::IsCached("resources", hash));

    // Left as they were, these settings would make later tests in the same process use this
    // server's CA file and folder. The checks above are EXPECTs, which do not return early, so a
    // failed one still reaches this point.
    Engine::BundleCache::SetCaFile({});
    Engine::BundleCache::SetFolder(Engine::BundleCache::DefaultFolder());
}

}  // namespace
}  // namespace VelmorServerTest
