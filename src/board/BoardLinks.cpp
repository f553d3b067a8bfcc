/*
 * Keeps the one shared set of board links and has the world reset replace it with empty ones.
 */
#include "board/BoardLinks.h"

#include "engine/time/ResetRegistry.h"

namespace Velmor {

BoardLinks& BoardLinks::Get() {
    static BoardLinks links;
    static const bool registered = [] {
        Engine::ResetRegistry::Add([] { links = BoardLinks{}; });
        return true;
    }();
    (void)registered;
    return links;
}

}  // namespace Velmor
