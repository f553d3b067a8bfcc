// The bundle folder over HTTPS on the WebSocket port: files served whole with their length,
// nothing outside the folder, and the same port still upgrades to WebSocket.
#include "server/TestServer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace VelmorServerTest {
namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(ServerBundles, FilesAreServedAndNothingOutsideTheFolder) {
    TestServer server;
    const std::string payload(100000, 'b');
    Write(server.BundlesDir() / "Android" / "resources", payload);
    Write(server.BundlesDir() / "Android" / "Android.manifest", "{\"bundles\":[]}");
    Write(server.BundlesDir() / ".hidden", "secret");
    Write(server.DataDir().parent_path() / "outside.txt", "outside");
    std::filesystem::create_symlink(server.DataDir().parent_path() / "outside.txt", server.BundlesDir() / "link.txt");
    server.Start();

    const auto got = HttpsRequest(server.Port(), server.CaFile(), "/bundles/Android/resources");
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.contentLength, std::to_string(payload.size()));
    EXPECT_EQ(got.body, payload);
    const auto manifest = HttpsRequest(server.Port(), server.CaFile(), "/bundles/Android/Android.manifest?v=3");
    EXPECT_EQ(manifest.status, 200);
    EXPECT_EQ(manifest.body, "{\"bundles\":[]}");
    const auto head = HttpsRequest(server.Port(), server.CaFile(), "/bundles/Android/resources", "HEAD");
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.contentLength, std::to_string(payload.size()));
    EXPECT_TRUE(head.body.empty());

    for (const char* target : {"/bundles/../outside.txt", "/bundles/%2e%2e/outside.txt", "/bundles/..%2foutside.txt",
                               "/bundles/Android/../../outside.txt", "/bundles/link.txt", "/bundles/.hidden",
                               "/bundles/Android", "/bundles/", "/bundles/missing", "/outside.txt",
                               "/bundles/Android//resources", "/bundles/Android/resources%00"}) {
        const auto refused = HttpsRequest(server.Port(), server.CaFile(), target);
        EXPECT_EQ(refused.status, 404) << target;
        EXPECT_EQ(refused.body.find("outside"), std::string::npos) << target;
    }
    EXPECT_EQ(HttpsRequest(server.Port(), server.CaFile(), "/bundles/Android/resources", "POST").status, 405);

    auto client = server.Connect();
    EXPECT_EQ(client->Expect("connected").size(), 1u) << "the greeting is the command alone";
}

}  // namespace
}  // namespace VelmorServerTest
