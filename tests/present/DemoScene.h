#pragma once
// A small scene that shows what the presentation layer draws: a board of hex tiles (on the layer
// "Tiles", with colliders) carrying low-poly buildings and a 3D title, lit by one light, and a UI
// with a Korean and English label and a rounded button. Tests render it headless; the benchmark
// scales it up.
#include <vector>

#include "engine/scene/GameObject.h"

namespace Engine {
class UIButton;
class UILabel;
class UIRoot;
class Camera;
}  // namespace Engine

namespace DemoScene {

struct Options {
    int rings = 2;          // hex rings around the centre tile
    int extraLabels = 0;    // more labels in a column on the left
};

struct Demo {
    Engine::Camera* camera = nullptr;
    Engine::UIRoot* root = nullptr;
    Engine::UILabel* title = nullptr;
    Engine::UIButton* button = nullptr;
    std::vector<Engine::GameObject*> tiles;
};

// Colours the test checks for.
constexpr unsigned char BUTTON_R = 40, BUTTON_G = 120, BUTTON_B = 220;

// Registers the generated sprite sheet "Demo" (a rounded "button" and a round "dot").
void RegisterAtlas();
Demo Build(const Options& options = {});

}  // namespace DemoScene
