/*
 * Builds a small test scene in two separate steps: a sprite sheet painted in code, and an object
 * tree holding a camera, a light, a hex board and a UI. The steps meet only through strings, since
 * the button's sprite asks for sheet "Demo" and sprite "button", the names under which
 * RegisterAtlas stores them. Build hands back raw pointers to the parts that callers probe, while
 * the objects themselves hang in the scene tree.
 */
#include "DemoScene.h"

#include <cmath>
#include <string>

#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAtlas.h"

using namespace Engine;

namespace DemoScene {

namespace {

// The position is local to the parent, so buildings move with their tile. The new object is
// returned for callers that go on to add a layer or a collider.
GameObject* Shape(const std::string& name, GameObject* parent, const std::string& shape, Vector3 size, Vector3 position,
                  Color color) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->SetLocalPosition(position);
    o->AddComponent<MeshFilter>()->SetShape(shape, size, 10);
    o->AddComponent<MeshRenderer>()->SetColor(color);
    return o;
}

// A house: a box with a cone roof; a tower: a cylinder with a cone.
void Building(GameObject* tile, int kind, Color color) {
    // With shapes centred on their positions, the house box spans y 0.105 to 0.455, just clear of
    // the tile's top at 0.1, and the roof starts at 0.45. The tower runs from 0.1 to 0.9, where
    // its cone begins. Changing a height means moving its centre and the part above it.
    if (kind == 0) {
        Shape("House", tile, "box", {0.45f, 0.35f, 0.45f}, {0.0f, 0.28f, 0.0f}, color);
        Shape("Roof", tile, "cone", {0.6f, 0.3f, 0.6f}, {0.0f, 0.6f, 0.0f}, Color{0.8f, 0.25f, 0.2f, 1.0f});
    } else {
        Shape("Tower", tile, "cylinder", {0.3f, 0.8f, 0.3f}, {0.0f, 0.5f, 0.0f}, color);
        Shape("Top", tile, "cone", {0.36f, 0.3f, 0.36f}, {0.0f, 1.05f, 0.0f}, Color{0.95f, 0.8f, 0.2f, 1.0f});
    }
}

}  // namespace

void RegisterAtlas() {
    // 64×64 rounded rectangle (radius 16) and a 32×32 disc beside it, white, soft edges.
    const int w = 96;
    const int h = 64;
    // Every pixel starts white with zero alpha and the loops write alpha alone, so soft edges
    // blend without a dark fringe. The area under the disc stays transparent.
    std::vector<Color32> pixels(static_cast<std::size_t>(w * h), Color32{255, 255, 255, 0});
    // Turns a signed distance from the outline (negative inside) into alpha over a ramp one pixel
    // wide: -0.5 gives 1, 0 gives 0.5, 0.5 gives 0.
    auto coverage = [](float d) { return d <= -0.5f ? 1.0f : d >= 0.5f ? 0.0f : 0.5f - d; };
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Clamping the pixel centre to 16..48 finds the nearest point of the inner square, and
            // the distance to it less 16 is the distance to the rounded outline. Pixel (0, 0)
            // gives about 21.9 - 16 = 5.9, so it is clear; pixel (32, 0) gives 15.5 - 16 = -0.5,
            // so straight edges are opaque right to the border.
            const float cx = std::clamp(static_cast<float>(x) + 0.5f, 16.0f, 48.0f);
            const float cy = std::clamp(static_cast<float>(y) + 0.5f, 16.0f, 48.0f);
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) - 16.0f;
            pixels[static_cast<std::size_t>(y * w + x)].a = static_cast<std::uint8_t>(255.0f * coverage(d));
        }
    }
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Radius 15 in a 32-pixel cell leaves the outermost pixels clear, so the soft edge is
            // not cut off by the cell.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - 16.0f, static_cast<float>(y) + 0.5f - 16.0f) - 15.0f;
            pixels[static_cast<std::size_t>(y * w + 64 + x)].a = static_cast<std::uint8_t>(255.0f * coverage(d));
        }
    }
    // The rectangles must match where the loops painted. The 20s exceed the corner radius of 16,
    // so slicing keeps the curves out of the stretched middle.
    UISpriteAtlas::SpriteData button{"button", 0, 0, 64, 64, 20, 20, 20, 20};
    UISpriteAtlas::SpriteData dot{"dot", 64, 0, 32, 32, 0, 0, 0, 0};
    UISpriteAtlas::Register(UISpriteAtlas::FromPixels("Demo", w, h, std::move(pixels), {button, dot}));
}

Demo Build(const Options& options) {
    Demo demo;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition({0.0f, 9.0f, -8.0f});
    // Aiming depends on where the camera stands, so the position has to be set first.
    cameraObject->transform()->LookAt(Vector3::zero());
    demo.camera = cameraObject->AddComponent<Camera>();
    demo.camera->SetFieldOfView(45.0f);
    demo.camera->SetBackgroundColor(Color{0.55f, 0.78f, 0.92f, 1.0f});

    GameObject* light = GameObject::Create("Light");
    light->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    light->AddComponent<Light>();

    // The board: hex tiles in rings, corners on ±x, so neighbours sit 1.5 r apart in x.
    GameObject* board = GameObject::Create("Board");
    const float r = 0.5f;
    const float gap = 1.06f;
    int index = 0;
    // Two skewed hex axes; pairs with |q + s| above the ring count are cut off, turning the
    // rhombus into a hexagon. Two rings keep 19 of 25 pairs, and the centre tile lands at index 9,
    // the middle of the list. The count must not be negative, because the title below needs a
    // first tile.
    for (int q = -options.rings; q <= options.rings; ++q) {
        for (int s = -options.rings; s <= options.rings; ++s) {
            if (std::abs(q + s) > options.rings) continue;
            const float x = 1.5f * r * static_cast<float>(q) * gap;
            // Each step in q shifts the column by half a tile in z, which makes neighbouring
            // columns interlock. The gap factor spreads the centres by 6 percent, to 0.795 between
            // columns.
            const float z = std::sqrt(3.0f) * r * (static_cast<float>(s) + static_cast<float>(q) * 0.5f) * gap;
            const Color color = (index % 3 == 0)   ? Color{0.35f, 0.75f, 0.4f, 1.0f}
                                : (index % 3 == 1) ? Color{0.9f, 0.85f, 0.6f, 1.0f}
                                                   : Color{0.6f, 0.8f, 0.95f, 1.0f};
            GameObject* tile = Shape("Tile" + std::to_string(index + 1), board, "hexprism", {2.0f * r, 0.2f, 2.0f * r},
                                     {x, 0.0f, z}, color);
            tile->SetLayer(LayerMask::TILES);
            // At 0.75 wide the boxes stay narrower than the 0.795 column spacing, so neighbouring
            // colliders do not overlap.
            tile->AddComponent<BoxCollider>()->SetSize({1.5f * r, 0.2f, 1.5f * r});
            // Odd tiles carry buildings, alternating by half the index: 1 is a house, 3 a tower, 5
            // a house again.
            if (index % 2 == 1) Building(tile, (index / 2) % 2, Color{0.95f, 0.95f, 0.9f, 1.0f});
            demo.tiles.push_back(tile);
            ++index;
        }
    }
    // The first tile has index 0 and therefore no building, which leaves its top free. The text is
    // turned flat and raised to 0.11 to clear the surface at 0.1.
    GameObject* title = GameObject::Create("Title", demo.tiles.front());
    title->transform()->SetLocalPosition({0.0f, 0.11f, 0.0f});
    title->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto* text = title->AddComponent<TextMesh>();
    text->SetText("START");
    text->SetCharacterSize(0.3f);
    text->SetBold(true);
    text->SetColor(Color{0.15f, 0.15f, 0.2f, 1.0f});

    // The UI.
    GameObject* rootObject = GameObject::Create("UI Root");
    demo.root = rootObject->AddComponent<UIRoot>();
    GameObject* panel = GameObject::Create("Panel_Demo", rootObject);
    panel->SetLayer(LayerMask::UI);

    GameObject* titleObject = GameObject::Create("Title", panel);
    titleObject->transform()->SetLocalPosition({0.0f, 300.0f, 0.0f});
    demo.title = titleObject->AddComponent<UILabel>();
    demo.title->SetOverflow(UILabelOverflow::ResizeFreely);
    demo.title->SetFontSize(44);
    demo.title->SetBold(true);
    demo.title->SetOutline(2, Color{0.1f, 0.1f, 0.25f, 1.0f});
    demo.title->SetDepth(5);
    demo.title->SetText("안녕하세요 Velmor");

    GameObject* buttonObject = GameObject::Create("Btn_Start", panel);
    buttonObject->transform()->SetLocalPosition({0.0f, -280.0f, 0.0f});
    auto* sprite = buttonObject->AddComponent<UISprite>();
    sprite->SetAtlas("Demo");
    sprite->SetSpriteName("button");
    sprite->SetType(UISpriteType::Sliced);
    sprite->SetDimensions(260, 80);
    sprite->SetDepth(10);
    sprite->SetColor(Color::FromBytes(BUTTON_R, BUTTON_G, BUTTON_B));
    demo.button = buttonObject->AddComponent<UIButton>();
    GameObject* buttonLabel = GameObject::Create("Label", buttonObject);
    auto* label = buttonLabel->AddComponent<UILabel>();
    label->SetDimensions(240, 60);
    label->SetFontSize(30);
    // One above the sprite's depth, so the text is drawn over the button.
    label->SetDepth(11);
    label->SetText("시작 Start");

    for (int i = 0; i < options.extraLabels; ++i) {
        GameObject* o = GameObject::Create("Info" + std::to_string(i), panel);
        // Twelve labels fill a column before the next starts. Label 13 goes to column 1, row 1, at
        // (-360, 210). The steps of 200 and 40 exceed the label size of 190 by 34, so labels do
        // not overlap.
        const int col = i / 12;
        o->transform()->SetLocalPosition({-560.0f + 200.0f * static_cast<float>(col), 250.0f - 40.0f * static_cast<float>(i % 12), 0.0f});
        auto* info = o->AddComponent<UILabel>();
        info->SetPivot(UIPivot::Left);
        info->SetAlignment(TextAlignment::Left);
        info->SetDimensions(190, 34);
        info->SetFontSize(22);
        info->SetDepth(3);
        info->SetText("플레이어 " + std::to_string(i + 1) + " 1,200");
    }
    return demo;
}

}  // namespace DemoScene
