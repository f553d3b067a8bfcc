// The bundle folder over HTTPS on the WebSocket port: files served whole with their length,
// nothing outside the folder, the same port still upgrades to WebSocket, and the client's
// downloader fetches from it trusting the server's certificate.
#include "server/TestServer.h"

#include "engine/net/WebRequest.h"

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

// The client's downloader fetches the bundles from the server once it trusts the server's
// certificate (the client's --ca-file), and refuses them before.
TEST(ServerBundles, TheClientsDownloaderTrustsTheServersCertificate) {
    TestServer server;
    const std::string payload(5000, 'r');
    Write(server.BundlesDir() / "Android" / "resources", payload);
    server.Start();
    const std::string url = "https://localhost:" + std::to_string(server.Port()) + "/bundles/Android/resources";

    auto untrusted = Engine::WebRequest::Get(url);
    untrusted->Wait();
    EXPECT_NE(untrusted->Error().find("certificate"), std::string::npos) << untrusted->Error();

    Engine::WebRequest::SetTrustedCaFile(server.CaFile().string());
    auto trusted = Engine::WebRequest::Get(url);
    trusted->Wait();
    Engine::WebRequest::SetTrustedCaFile("");
    EXPECT_EQ(trusted->Error(), "");
    EXPECT_EQ(trusted->Status(), 200);
    EXPECT_EQ(trusted->Text(), payload);

    Engine::WebRequest::SetTrustedCaFile((server.DataDir() / "missing.pem").string());
    auto badFile = Engine::WebRequest::Get(url);
    badFile->Wait();
    Engine::WebRequest::SetTrustedCaFile("");
    EXPECT_FALSE(badFile->Error().empty()) << "a CA file that cannot be read trusts nothing";
}

}  // namespace
}  // namespace VelmorServerTest
