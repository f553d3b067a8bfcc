// The board painted headless at 1280×720 and checked for real content: tile faces and their
// group colours where the tiles stand, text on the tiles, flags and buildings in the owners'
// colours, pieces, dice in the air, and the fog with the lifted tiles of a world-tour pick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "BoardTestWorld.h"
#include "engine/backend/sdl/SoftwareRenderer.h"
#include "engine/render/Camera.h"
#include "engine/resource/Resources.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Transform.h"
#include "rules/Util.h"

using namespace Velmor;
using VelmorTest::BoardTestWorld;

namespace {

// Makes a software device the current one for as long as this object lives. The destructor's body
// runs before the members are destroyed, so Graphics lets go of the pointer while the device still
// exists.
struct Renderer {
    Renderer() : device(std::make_unique<Engine::SoftwareRenderer>(1280, 720)) { Engine::Graphics::SetDevice(device.get()); }
    ~Renderer() { Engine::Graphics::SetDevice(nullptr); }
    std::unique_ptr<Engine::SoftwareRenderer> device;
};

// The fixture draws a real board without a window. A test arranges the board, Shoot turns it into
// an image, and Screen tells where a world point lies in that image. The pixel counters then look
// at a small square around that point, so the checks hold without comparing against a stored
// picture.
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

    // Writes the picture to a PNG in VELMOR_BUILD_DIR, or in the working directory when that is
    // unset, and reads it back. The checks thus see the very file that stays behind for viewing.
    // EXPECT is used for the write because ASSERT can't be used in a function that returns a
    // value.
    Engine::PixelImage Shoot(const std::string& name) {
        world.engine.Frames(2);
        const char* build = std::getenv("VELMOR_BUILD_DIR");
        const std::string path = std::string(build != nullptr ? build : ".") + "/test_board_" + name + ".png";
        EXPECT_TRUE(Engine::Graphics::Screenshot(path)) << path;
        return Engine::SoftwareRenderer::LoadImage(path);
    }

    // The screen point of a world point.
    Engine::Vector2 Screen(Engine::Vector3 world) const {
        // Depth is dropped. The result is used directly as a column and row of the image, so the
        // camera and the image must count from the same corner. The parameter hides the fixture's
        // member of the same name.
        const Engine::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // Declared before the world on purpose: members are destroyed in reverse order, so the world
    // and all it draws go while the device is still set.
    Renderer renderer;
    BoardTestWorld world;
    Ingame_Map* map = nullptr;
    Engine::Camera* camera = nullptr;
};

// Pixels of a hue (degrees) and at least a saturation within a square of `radius` around p.
int HuePixels(const Engine::PixelImage& image, Engine::Vector2 p, int radius, float hue, float minSat = 0.35f,
              float tolerance = 16.0f) {
    int n = 0;
    for (int y = static_cast<int>(p.y) - radius; y <= static_cast<int>(p.y) + radius; ++y) {
        for (int x = static_cast<int>(p.x) - radius; x <= static_cast<int>(p.x) + radius; ++x) {
            // Points outside the image are passed over and not counted, so a square near the edge
            // simply has fewer pixels. A radius of 6 gives at most 13 × 13 = 169.
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const Engine::Color32 c = image.At(x, y);
            const float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
            const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
            // Nearly black and weakly coloured pixels have no dependable hue. Skipping them also
            // keeps the spread between the channels above zero for the division below.
            if (mx <= 0.05f || (mx - mn) / mx < minSat) continue;
            float h = 0;
            const float d = mx - mn;
            // The usual hue formula, chosen by the strongest channel. When red leads and blue
            // exceeds green the result is negative: red 1, green 0 and blue 0.4 give -24, which
            // becomes 336 after adding 360.
            if (mx == r) h = 60.0f * std::fmod((g - b) / d, 6.0f);
            else if (mx == g) h = 60.0f * ((b - r) / d + 2.0f);
            else h = 60.0f * ((r - g) / d + 4.0f);
            if (h < 0) h += 360.0f;
            float diff = std::fabs(h - hue);
            // Hue is a circle, so the shorter way round counts: 350 and 0 are 10 degrees apart,
            // not 350.
            diff = std::min(diff, 360.0f - diff);
            if (diff <= tolerance) ++n;
        }
    }
    return n;
}

// Bright, nearly grey pixels (tile faces, dice, text backgrounds) around p.
int LightPixels(const Engine::PixelImage& image, Engine::Vector2 p, int radius, int minLevel = 200) {
    int n = 0;
    for (int y = static_cast<int>(p.y) - radius; y <= static_cast<int>(p.y) + radius; ++y)
        for (int x = static_cast<int>(p.x) - radius; x <= static_cast<int>(p.x) + radius; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const Engine::Color32 c = image.At(x, y);
            // Blue may be 20 levels lower than the others, so slightly warm whites still count as
            // light.
            if (c.r >= minLevel && c.g >= minLevel && c.b >= minLevel - 20) ++n;
        }
    return n;
}

// Dark pixels (text ink, the fog) around p.
int DarkPixels(const Engine::PixelImage& image, Engine::Vector2 p, int radius, int maxLevel = 110) {
    int n = 0;
    for (int y = static_cast<int>(p.y) - radius; y <= static_cast<int>(p.y) + radius; ++y)
        for (int x = static_cast<int>(p.x) - radius; x <= static_cast<int>(p.x) + radius; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const Engine::Color32 c = image.At(x, y);
            // Blue may be 30 levels higher than the others, so bluish darks such as a tinted fog
            // still count.
            if (c.r <= maxLevel && c.g <= maxLevel && c.b <= maxLevel + 30) ++n;
        }
    return n;
}

// Hues in degrees of the four player colours, in the order of seats 0 to 3.
constexpr float PINK = 336, BLUE = 217, GREEN = 133, YELLOW = 44;

TEST_F(BoardScreenshot, EmptyBoardShowsEveryTileWithItsGroupColourAndText) {
    const Engine::PixelImage image = Shoot("empty");
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    for (TileInfo* tile : map->Tiles()) {
        const std::string& id = tile->TileData.ObjectID;
        SCOPED_TRACE(id);
        const Engine::Vector2 centre = Screen(tile->transform()->position() + Engine::Vector3{0, 0.4f, 0});
        // The centre must lie inside the picture first. Otherwise the counters would skip the
        // pixels, and a check for a small count would pass on nothing.
        ASSERT_GT(centre.x, 0);
        ASSERT_LT(centre.x, 1280);
        ASSERT_GT(centre.y, 0);
        ASSERT_LT(centre.y, 720);
        // Every tile shows its light face and the ink of its name.
        Engine::GameObject* title = tile->gameObject()->Find("Block_BasicTile/Block/TextMesh");
        // Land and vacation tiles keep their title under differently named blocks. Tiles with
        // neither path skip the ink check.
        if (title == nullptr) title = tile->gameObject()->Find("Block_VacationTile/Block/TextMesh");
        const Engine::TextMesh* text = tile->TitleText();
        if (title != nullptr && text != nullptr) {
            const Engine::Vector2 name = Screen(title->transform()->position());
            EXPECT_GT(DarkPixels(image, name, 10, 140), 8) << "name ink";
        }
        const bool buildable = tile->TileData.eTileType == TileType::TileType_Land ||
                               tile->TileData.eTileType == TileType::TileType_VacationSpot;
        if (buildable) {
            EXPECT_GT(LightPixels(image, centre, 14, 170), 40) << "tile face";
        } else {
            // These tiles have no common face colour, so the check is turned round: of the 29 × 29
            // = 841 pixels, fewer than 200 may have the hue of the table, which would show through
            // if the model were missing.
            EXPECT_LT(HuePixels(image, centre, 14, 200, 0.2f, 12.0f), 200) << "the tile covers the table";
        }
        // Land shows its group's colour on its band.
        if (tile->TileData.eTileType == TileType::TileType_Land) {
            Engine::GameObject* band = tile->gameObject()->Find("Block_BasicTile/Block/Band");
            ASSERT_NE(band, nullptr);
            // The group must be a number for land tiles, as stoi throws on other text.
            const Common::Color32 c = Common::Util::GetTileGroupColor(std::stoi(tile->TileData.GroupID));
            const float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
            const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
            // Works out the hue of the expected group colour by the same formula as HuePixels, so
            // the two can be compared in degrees.
            float hue = mx == r ? 60.0f * std::fmod((g - b) / (mx - mn), 6.0f)
                                : (mx == g ? 60.0f * ((b - r) / (mx - mn) + 2.0f) : 60.0f * ((r - g) / (mx - mn) + 4.0f));
            if (hue < 0) hue += 360.0f;
            // The wider tolerance of 20 degrees leaves room for the lighting. More than 10 of the
            // 169 pixels around the band must match.
            EXPECT_GT(HuePixels(image, Screen(band->transform()->position()), 6, hue, 0.35f, 20.0f), 10) << "group band";
        }
    }
    // The background around the board is the table's soft blue.
    EXPECT_GT(HuePixels(image, {20, 360}, 10, 200, 0.2f, 20.0f), 300);
}

// A missing root or part gives a point far below the board instead of a null access, so the
// caller's own check can fail with its label.
Engine::Vector3 WorldOf(Engine::GameObject* root, const char* path) {
    Engine::GameObject* o = root != nullptr ? root->Find(path) : nullptr;
    return o != nullptr ? o->transform()->position() : Engine::Vector3{0, -100, 0};
}

TEST_F(BoardScreenshot, MidGameShowsFlagsBuildingsLandmarkResortMarksPiecesAndDice) {
    world.AddPlayer(BoardTestWorld::ME, 0, "Dodo001", "Tile03");
    world.AddPlayer("u1", 1, "Tiki001", "Tile12");
    world.AddPlayer("u2", 2, "Nina001", "Tile20");
    world.AddPlayer("u3", 3, "Boing001", "Tile20");
    // Each list has one entry per building slot: 0 is the flag, 1 to 3 are buildings A to C and 4
    // is the landmark. The later checks ask for the built objects by the same index.
    const std::vector<std::int32_t> flag{1, 0, 0, 0, 0, 0, 0};
    const std::vector<std::int32_t> three{1, 1, 1, 1, 0, 0, 0};
    const std::vector<std::int32_t> one{1, 1, 0, 0, 0, 0, 0};
    const std::vector<std::int32_t> landmark{1, 1, 1, 1, 1, 0, 0};
    world.Tile("Tile02").Build(BoardTestWorld::ME, &flag);
    world.Tile("Tile04").Build("u1", &three);
    world.Tile("Tile05").Build("u1", &one);
    world.Tile("Tile07").Build("u2", &landmark);
    world.Tile("Tile06").Build("u3", &flag);
    world.Tile("Tile02").MonopolySet(true);
    world.Tile("Tile02").SetMulti("2");
    // The olympics on Tile10, as the game flow puts its effect under the tile's olympic anchor.
    TileInfo& host = world.Tile("Tile10");
    host.Build("u3", &three);
    Engine::GameObject* olympics = Engine::Resources::Instantiate("Effect/Fx_Olympics", host.olympic.Get());
    ASSERT_NE(olympics, nullptr);
    // The tile is told of the effect in addition to having it as a child, since placing it under
    // the anchor does not by itself go through the tile.
    host.SetOlympicEffect(olympics);
    host.SetMulti("4");

    auto* avatar = world.gm->gameObject()->AddComponent<Avatar>();
    avatar->SetContext(world.Context());
    avatar->Create();
    for (const auto& [uid, player] : world.gm->UserDatas()) {
        avatar->SetActiveAvatar(uid, true);
        avatar->SetAvatarToTile(uid, player.CurrentPos);
    }
    world.engine.Advance(2.0);   // every construction has played

    Engine::GameObject* objects = Engine::GameObject::Create("Objects");
    // Builds the throwing areas the dice are given, one per seat. Seats 0 and 1 lie at x = -3,
    // seats 2 and 3 at x = 3, and even seats have the negative z.
    for (int k = 0; k < 4; ++k) {
        Engine::GameObject* area = Engine::GameObject::Create("User_" + std::to_string(k), objects);
        area->transform()->SetPosition({k < 2 ? -3.0f : 3.0f, 0.0f, k % 2 == 0 ? -2.5f : 2.5f});
        // Five named points in two rows. Integer division picks the row: points 0 to 2 lie at z =
        // -0.5 with x from -1 to 1, points 3 and 4 at z = 0.5 with x = -1 and 0.
        for (int p = 0; p < 5; ++p)
            Engine::GameObject::Create("Pos_" + std::to_string(p), area)->transform()->SetLocalPosition(
                {static_cast<float>(p % 3) - 1.0f, 0.0f, static_cast<float>(p / 3) - 0.5f});
    }
    auto* dice = world.gm->gameObject()->AddComponent<Dice>();
    dice->CreateDiceObj({5, 2}, objects, EAction::TurnDiceEnd, false);
    world.engine.Advance(0.5);   // in the air
    const Engine::PixelImage image = Shoot("midgame");

    // Gives the object standing in a slot, or null when the slot is empty.
    auto built = [&](const char* tile, int slot) {
        return world.Tile(tile).BuildedObjects()[static_cast<std::size_t>(slot)].Get();
    };
    EXPECT_GT(HuePixels(image, Screen(WorldOf(built("Tile02", 0), "Building/Cloth")), 6, PINK), 6) << "flag";
    for (const char* part : {"Building/Roof"}) {
        EXPECT_GT(HuePixels(image, Screen(WorldOf(built("Tile04", 1), part)), 6, BLUE), 6) << "building A";
        EXPECT_GT(HuePixels(image, Screen(WorldOf(built("Tile04", 2), part)), 6, BLUE), 6) << "building B";
    }
    EXPECT_GT(HuePixels(image, Screen(WorldOf(built("Tile04", 3), "Building/Top")), 6, BLUE), 6) << "building C";
    // The flag has to be gone once buildings stand on the tile, although its entry in the list is
    // still 1.
    EXPECT_EQ(built("Tile04", 0), nullptr);
    EXPECT_GT(HuePixels(image, Screen(WorldOf(built("Tile07", 4), "Model/Dome")), 8, GREEN), 10) << "landmark";
    EXPECT_GT(HuePixels(image, Screen(WorldOf(built("Tile06", 0), "Building/Umbrella")), 6, YELLOW), 4) << "resort";
    EXPECT_GT(HuePixels(image, Screen(WorldOf(olympics, "Fx/Flame")), 6, 25, 0.5f, 20.0f), 4) << "olympic flame";
    // The glow spreads around the anchor, so the square is larger than for solid parts. The higher
    // saturation of 0.5 keeps pale tile faces out of the count.
    EXPECT_GT(HuePixels(image, Screen(world.Tile("Tile02").monopoly->position()), 16, 48, 0.5f, 14.0f), 6)
        << "monopoly glow";
    Engine::GameObject* multi = world.Tile("Tile10").gameObject()->Find("Block_BasicTile/Block/TextMesh_multi");
    ASSERT_NE(multi, nullptr);
    // Hue 0 is red, and the distance on the circle accepts 346 to 360 as well as 0 to 14. The pink
    // of seat 0, at 336, stays outside.
    EXPECT_GT(HuePixels(image, Screen(multi->transform()->position()), 8, 0, 0.5f, 14.0f), 6) << "x4";
    const std::pair<const char*, float> pieces[] = {{BoardTestWorld::ME, PINK}, {"u1", BLUE}, {"u2", GREEN}, {"u3", YELLOW}};
    for (const auto& [uid, hue] : pieces) {
        Character* c = avatar->FindCharacterUID(uid);
        ASSERT_NE(c, nullptr);
        // The badge is the part of the piece that is checked for its owner's colour. The two
        // pieces sharing Tile20 must both be visible despite standing together.
        EXPECT_GT(HuePixels(image, Screen(WorldOf(c->Object(), "Character/Badge")), 6, hue), 6) << "piece " << uid;
    }
    Engine::GameObject* thrown = dice->dice();
    ASSERT_NE(thrown, nullptr);
    // The level of 215 is stricter than the 170 used for tile faces, so an ordinary face is less
    // likely to pass for a die.
    EXPECT_GT(LightPixels(image, Screen(WorldOf(thrown, "DieA")), 6, 215), 10) << "die A";
    EXPECT_GT(LightPixels(image, Screen(WorldOf(thrown, "DieB")), 6, 215), 10) << "die B";
    EXPECT_GT(WorldOf(thrown, "DieA").y, 0.6f);   // still in the air
}

TEST_F(BoardScreenshot, AWorldTourPickRaisesTheFogAndLiftsTheTilesOnOffer) {
    // No player owns anything here, so the tiles checked below are on offer without having been
    // built on.
    map->WorldTourActive(true);
    const Engine::PixelImage image = Shoot("worldtour");
    // The start tile stays under the fog; the tiles on offer stand bright above it.
    for (const char* under : {"Tile01"}) {
        const Engine::Vector2 p = Screen(world.Tile(under).transform()->position() + Engine::Vector3{0, 0.4f, 0});
        // More than 300 of 441 pixels must be dark, so the tile has to be covered almost
        // throughout; the ink of its name alone would not do.
        EXPECT_GT(DarkPixels(image, p, 10, 120), 300) << under;
    }
    for (const char* lifted : {"Tile02", "Tile12", "Tile20", "Tile30"}) {
        const Engine::Vector2 p = Screen(world.Tile(lifted).transform()->position() + Engine::Vector3{0, 0.4f, 0});
        // Four tiles spread round the board are sampled, so lifting one stretch of it would not be
        // enough.
        EXPECT_GT(LightPixels(image, p, 10, 170), 60) << lifted;
    }
    // The board between the tiles is under the fog too.
    EXPECT_GT(DarkPixels(image, Screen({-4.0f, 0.1f, 2.0f}), 10, 120), 300);
}

}  // namespace
