/*
 * Binds two component types to registry names; the strings are independent of the class names, so
 * renaming a class need not change them.
 */
#include "data/DataComponents.h"

#include "data/CellInfo.h"
#include "data/XMLImporter.h"
#include "engine/resource/ComponentRegistry.h"

namespace Velmor {

void RegisterDataComponents() {
    Engine::ComponentRegistry::Register<CellInfo>("CellInfo");
    Engine::ComponentRegistry::Register<XMLImporter>("XMLImporter");
}

}  // namespace Velmor
