// The guest's sample friend list points its pictures at the local server: each address is a file
// of this build's served folder (content/sample, copied to build/bundles/sample), a picture of
// its own that the server answers with 200.
#include "server/TestServer.h"

#include "account/AuthManager.h"
#include "engine/backend/sdl/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

namespace VelmorServerTest {
namespace {

std::filesystem::path BuiltBundles() {
    const char* build = std::getenv("VELMOR_BUILD_DIR");
    return std::filesystem::absolute(std::filesystem::path(build ? build : ".") / "bundles");
}

TEST(ServerSamplePictures, TheGuestFriendListsPicturesAreServedFromTheBuildsFolder) {
    TestServer server([](VelmorServer::ServerConfig& config) { config.bundlesDir = BuiltBundles(); });
    server.Start();
    // The list as a client playing on this server builds it: the server's own port.
    const std::string endpoint = "wss://127.0.0.1:" + std::to_string(server.Port()) + "/";
    const auto list = Velmor::AuthManager::Parsing(Velmor::AuthManager::SampleFriendList(endpoint));
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 5u);

    const std::string origin = "https://127.0.0.1:" + std::to_string(server.Port());
    std::set<std::string> pictures;
    for (const auto& person : *list) {
        const std::string url(person.at("picture").at("data").at("url").as_string());
        ASSERT_EQ(url.rfind(origin + "/bundles/", 0), 0u) << url;
        const auto got = HttpsRequest(server.Port(), server.CaFile(), url.substr(origin.size()));
        EXPECT_EQ(got.status, 200) << url;
        const auto file = server.DataDir() / "picture.png";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << got.body;
        const Engine::PixelImage image = Engine::SoftwareRenderer::LoadImage(file.string());
        EXPECT_EQ(image.width, 128) << url << " is a 128x128 picture";
        EXPECT_EQ(image.height, 128) << url;
        pictures.insert(got.body);
    }
    EXPECT_EQ(pictures.size(), 5u) << "every friend has a picture of their own";
}

}  // namespace
}  // namespace VelmorServerTest
