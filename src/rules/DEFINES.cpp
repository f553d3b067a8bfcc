/*
 * Maps each seat colour to a short text literal, which outlives any caller.
 */
#include "rules/DEFINES.h"

namespace Velmor::Common {

std::string_view DEFINES::ColorToString(PlayerColor color) noexcept {
    switch (color) {
    case PlayerColor::Pink: return "P";
    case PlayerColor::Blue: return "B";
    case PlayerColor::Green: return "G";
    case PlayerColor::Yellow: return "Y";
    case PlayerColor::Team_Pink: return "PT";
    case PlayerColor::Team_Blue: return "BT";
    case PlayerColor::Gray: return "Gr";
    }
    // Reached by a value cast from a number outside the listed colours.
    return {};
}

}  // namespace Velmor::Common
