#pragma once
// A board in the middle of a game, built from the engine's shapes for the frame benchmark: 32
// tiles around a square (corners larger), owners' colour bands, houses, hotels and landmarks,
// flags, a title on every tile, four pieces, dice, and a HUD of four player panels.
namespace Engine {
class Camera;
}

namespace BoardScene {

Engine::Camera* Build();

}  // namespace BoardScene
