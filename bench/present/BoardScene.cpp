/*
 * Builds a fixed board scene out of primitive shapes, text and UI widgets, and returns the camera
 * that looks at it. Build places the camera and light, then walks the square once to lay the
 * tiles, and finally adds pieces, dice and the player panels. A running tile index decides each
 * tile's name, owner colour and buildings, so every build gives the same scene. Parts are
 * positioned relative to their parent: buildings to their tile, body parts to their piece, labels
 * to their panel.
 */
#include "BoardScene.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

using namespace Engine;

namespace BoardScene {

namespace {

constexpr int SIDE = 9;   // tiles per side, corners counted on both: 4 × 8 = 32 tiles

// Indexed by the tile index modulo 4 and by the player number from 0 to 3, so a player's piece,
// panel band and tiles share one colour. Fewer than four entries would be read past the end.
const Color OWNERS[4] = {{0.9f, 0.3f, 0.3f, 1.0f}, {0.3f, 0.5f, 0.95f, 1.0f}, {0.3f, 0.8f, 0.4f, 1.0f}, {0.95f, 0.8f, 0.2f, 1.0f}};

// The position is local to the parent, so a shape follows the tile or piece it belongs to. The
// object is returned for callers that go on to set a layer or a rotation, or to hang children on
// it.
GameObject* Shape(const std::string& name, GameObject* parent, const std::string& shape, Vector3 size, Vector3 position,
                  Color color, int segments = 12) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->SetLocalPosition(position);
    o->AddComponent<MeshFilter>()->SetShape(shape, size, segments);
    o->AddComponent<MeshRenderer>()->SetColor(color);
    return o;
}

void Buildings(GameObject* tile, int index, Color owner) {
    // The cycle of five runs against the owners' cycle of four, so each owner gets different
    // buildings. Index 6 gives one house in colour 2, index 9 a landmark in colour 1, and index 10
    // stays empty.
    const int level = index % 5;   // 0 empty, 1–3 houses, 4 a landmark
    if (level == 0) return;
    if (level == 4) {
        Shape("Landmark", tile, "cylinder", {0.5f, 1.2f, 0.5f}, {0.0f, 0.7f, 0.0f}, Color{0.92f, 0.9f, 0.85f, 1.0f}, 16);
        Shape("Dome", tile, "sphere", {0.55f, 0.55f, 0.55f}, {0.0f, 1.35f, 0.0f}, owner, 16);
        Shape("Spire", tile, "cone", {0.15f, 0.5f, 0.15f}, {0.0f, 1.8f, 0.0f}, Color{0.95f, 0.8f, 0.2f, 1.0f});
        return;
    }
    for (int h = 0; h < level; ++h) {
        // Houses fill the tile from the left: level 1 has one at -0.3, level 3 has them at -0.3, 0
        // and 0.3. At 0.24 wide they leave gaps of 0.06.
        const float x = -0.3f + 0.3f * static_cast<float>(h);
        Shape("House" + std::to_string(h), tile, "box", {0.24f, 0.3f, 0.3f}, {x, 0.25f, 0.15f}, Color{0.95f, 0.95f, 0.9f, 1.0f});
        Shape("Roof" + std::to_string(h), tile, "cone", {0.32f, 0.22f, 0.32f}, {x, 0.5f, 0.15f}, owner, 4);
    }
    // The owner's flag.
    Shape("Pole", tile, "cylinder", {0.04f, 0.6f, 0.04f}, {0.35f, 0.4f, -0.3f}, Color{0.3f, 0.3f, 0.3f, 1.0f}, 6);
    // Made without Shape because the renderer is needed again below: the cloth is a flat quad and
    // has to be drawn from both sides. Its centre at 0.5 less half its width of 0.3 gives 0.35,
    // the pole's x.
    GameObject* flag = GameObject::Create("Flag", tile);
    flag->transform()->SetLocalPosition({0.5f, 0.6f, -0.3f});
    flag->AddComponent<MeshFilter>()->SetShape("quad", {0.3f, 0.18f, 1.0f});
    auto* cloth = flag->AddComponent<MeshRenderer>();
    cloth->SetColor(owner);
    cloth->SetDoubleSided(true);
}

void Piece(GameObject* board, int player, Vector3 at) {
    // An empty parent holds the body parts, so the whole piece moves as one. Belly and eyes sit at
    // negative z, the side on which Build puts the camera.
    GameObject* piece = GameObject::Create("Piece" + std::to_string(player + 1), board);
    piece->transform()->SetLocalPosition(at);
    Shape("Body", piece, "sphere", {0.5f, 0.5f, 0.5f}, {0.0f, 0.45f, 0.0f}, OWNERS[player], 16);
    Shape("Belly", piece, "sphere", {0.3f, 0.3f, 0.3f}, {0.0f, 0.4f, -0.14f}, Color{0.98f, 0.92f, 0.8f, 1.0f}, 12);
    Shape("EyeL", piece, "sphere", {0.08f, 0.08f, 0.08f}, {-0.09f, 0.58f, -0.2f}, Color{0.1f, 0.1f, 0.12f, 1.0f}, 8);
    Shape("EyeR", piece, "sphere", {0.08f, 0.08f, 0.08f}, {0.09f, 0.58f, -0.2f}, Color{0.1f, 0.1f, 0.12f, 1.0f}, 8);
    Shape("FootL", piece, "sphere", {0.18f, 0.12f, 0.22f}, {-0.12f, 0.2f, -0.05f}, OWNERS[player], 10);
    Shape("FootR", piece, "sphere", {0.18f, 0.12f, 0.22f}, {0.12f, 0.2f, -0.05f}, OWNERS[player], 10);
}

void PlayerPanel(GameObject* panel, int player, float x, float y) {
    GameObject* box = GameObject::Create("Player" + std::to_string(player + 1), panel);
    box->transform()->SetLocalPosition({x, y, 0.0f});
    auto* back = box->AddComponent<UISprite>();
    back->SetDimensions(260, 90);
    back->SetColor(Color{1.0f, 1.0f, 1.0f, 0.85f});
    back->SetDepth(20);
    auto* band = GameObject::Create("Band", box)->AddComponent<UISprite>();
    // Half the panel's width less half the band's, 130 - 15 = 115, puts the band flush with the
    // left edge. The depths 20, 21 and 22 stack background, band and text in that order.
    band->transform()->SetLocalPosition({-115.0f, 0.0f, 0.0f});
    band->SetDimensions(30, 90);
    band->SetColor(OWNERS[player]);
    band->SetDepth(21);
    const char* lines[2] = {"플레이어", "₩ 1,250,000"};
    for (int i = 0; i < 2; ++i) {
        auto* label = GameObject::Create("Line" + std::to_string(i), box)->AddComponent<UILabel>();
        label->transform()->SetLocalPosition({10.0f, 20.0f - 40.0f * static_cast<float>(i), 0.0f});
        label->SetDimensions(200, 34);
        label->SetFontSize(i == 0 ? 24 : 22);
        label->SetBold(i == 0);
        label->SetDepth(22);
        label->SetColor(Color{0.15f, 0.15f, 0.2f, 1.0f});
        label->SetText(i == 0 ? std::string(lines[0]) + " " + std::to_string(player + 1) : lines[1]);
    }
}

}  // namespace

Camera* Build() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition({0.0f, 13.0f, -11.0f});
    // The direction is worked out from where the camera stands, so the position has to be set
    // first.
    cameraObject->transform()->LookAt({0.0f, 0.0f, 0.5f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(45.0f);
    camera->SetBackgroundColor(Color{0.55f, 0.78f, 0.92f, 1.0f});
    GameObject* light = GameObject::Create("Light");
    light->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    light->AddComponent<Light>();

    GameObject* board = GameObject::Create("Board");
    Shape("Table", board, "box", {12.0f, 0.3f, 12.0f}, {0.0f, -0.3f, 0.0f}, Color{0.85f, 0.9f, 0.8f, 1.0f});
    const float step = 1.2f;
    // Half the distance between corner centres: 1.2 × 8 / 2 = 4.8, which centres the square on the
    // origin.
    const float half = step * static_cast<float>(SIDE - 1) * 0.5f;
    int index = 0;
    for (int side = 0; side < 4; ++side) {
        // Stops one tile short of the far corner, which the next side lays as its own first tile;
        // otherwise each corner would be laid twice.
        for (int k = 0; k < SIDE - 1; ++k) {
            // Walk the square: bottom edge left to right, then up, across and down.
            const float t = -half + step * static_cast<float>(k);
            // t runs from -4.8 to 3.6. The sides start at (-4.8, -4.8), (4.8, -4.8), (4.8, 4.8)
            // and (-4.8, 4.8) in x and z, and the last tile, at (-4.8, -3.6), ends one step from
            // the first.
            const Vector3 at = side == 0 ? Vector3{t, 0.0f, -half}
                               : side == 1 ? Vector3{half, 0.0f, t}
                               : side == 2 ? Vector3{-t, 0.0f, half}
                                           : Vector3{-half, 0.0f, -t};
            const bool corner = k == 0;
            const Color owner = OWNERS[index % 4];
            GameObject* tile = Shape("Tile" + std::to_string(index + 1), board, "box",
                                     corner ? Vector3{1.15f, 0.2f, 1.15f} : Vector3{1.1f, 0.16f, 1.1f}, at,
                                     corner ? Color{0.95f, 0.95f, 0.95f, 1.0f} : Color{0.97f, 0.95f, 0.88f, 1.0f});
            tile->SetLayer(LayerMask::TILES);
            if (!corner) {
                Shape("Band", tile, "box", {1.1f, 0.04f, 0.3f}, {0.0f, 0.1f, -0.4f}, owner);
                Buildings(tile, index, owner);
            }
            GameObject* title = GameObject::Create("Title", tile);
            // Raised a little above the tile's centre and turned 90 degrees about x, so that the
            // text lies flat on the tile.
            title->transform()->SetLocalPosition({0.0f, 0.11f, 0.3f});
            title->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
            auto* text = title->AddComponent<TextMesh>();
            text->SetText(corner ? "START" : "도시 " + std::to_string(index + 1));
            text->SetCharacterSize(0.22f);
            text->SetBold(true);
            text->SetColor(Color{0.15f, 0.15f, 0.2f, 1.0f});
            ++index;
        }
    }
    // Puts the pieces on every second tile of the bottom side: x is -3.6, -1.2, 1.2 and 3.6, which
    // are Tile2, Tile4, Tile6 and Tile8.
    for (int p = 0; p < 4; ++p) Piece(board, p, Vector3{-half + step * static_cast<float>(1 + 2 * p), 0.1f, -half});
    for (int d = 0; d < 2; ++d) {
        GameObject* die = Shape("Dice" + std::to_string(d + 1), board, "box", {0.6f, 0.6f, 0.6f}, {-0.5f + 1.0f * static_cast<float>(d), 0.4f, 0.0f},
                                Color::white());
        die->transform()->SetLocalEulerAngles({15.0f, 30.0f + 25.0f * static_cast<float>(d), 10.0f});
    }

    GameObject* rootObject = GameObject::Create("UI Root");
    rootObject->AddComponent<UIRoot>();
    GameObject* panel = GameObject::Create("Panel_Ingame", rootObject);
    panel->SetLayer(LayerMask::UI);
    // With 1280 by 720 UI units on the screen, a 260 by 90 panel centred here reaches 620 and 345,
    // leaving margins of 20 and 15.
    PlayerPanel(panel, 0, -490.0f, 300.0f);
    PlayerPanel(panel, 1, 490.0f, 300.0f);
    PlayerPanel(panel, 2, -490.0f, -300.0f);
    PlayerPanel(panel, 3, 490.0f, -300.0f);
    return camera;
}

}  // namespace BoardScene
