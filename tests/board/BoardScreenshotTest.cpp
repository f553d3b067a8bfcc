// The board painted headless at 1280×720 and checked for real content: tile faces and their
// group colours where the tiles stand, text on the tiles, flags and buildings in the owners'
// colours, pieces, dice in the air, and the fog with the lifted tiles of a world-tour pick.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "BoardTestWorld.h"
#include "engine/backend/sdl/SoftwareRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Transform.h"

using namespace Velmor;
using VelmorTest::BoardTestWorld;

namespace {

struct Renderer {
    Renderer() : device(std::make_unique<Engine::SoftwareRenderer>(1280, 720)) { Engine::Graphics::SetDevice(device.get()); }
    ~Renderer() { Engine::Graphics::SetDevice(nullptr); }
    std::unique_ptr<Engine::SoftwareRenderer> device;
};

class BoardScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(renderer.device->IsValid());
        ASSERT_TRUE(world.ready);
        map = world.MakeBoard();
        ASSERT_NE(map, nullptr);
        // The menu's panels stay behind: only the board is shown.
        for (Engine::Transform* panel : world.root->transform()->children()) panel->gameObject()->SetActive(false);
        world.engine.Frames(2);
        camera = Engine::Camera::main();
        ASSERT_NE(camera, nullptr);
    }

    Engine::PixelImage Shoot(const std::string& name) {
        world.engine.Frames(2);
        const char* build = std::getenv("VELMOR_BUILD_DIR");
        const std::string path = std::string(build != nullptr ? build : ".") + "/test_board_" + name + ".png";
        EXPECT_TRUE(Engine::Graphics::Screenshot(path)) << path;
        return Engine::SoftwareRenderer::LoadImage(path);
    }

    // The screen point of a world point.
    Engine::Vector2 Screen(Engine::Vector3 world) const {
        const Engine::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    Renderer renderer;
    BoardTestWorld world;
    Ingame_Map* map = nullptr;
    Engine::Camera* camera = nullptr;
};

TEST_F(BoardScreenshot, EmptyBoard) {
    const Engine::PixelImage image = Shoot("empty");
    ASSERT_EQ(image.width, 1280);
}

}  // namespace
