#pragma once
// Registers the components of this folder with the engine's component registry, so scenes and
// prefabs can author them ("CellInfo", "XMLImporter"). Called once at start-up.
namespace Velmor {
void RegisterDataComponents();
}
