#pragma once
// The rules engine's limits and its reading of a tile's buildings (the predicates themselves
// live in velmor_rules, shared with the client and the bots). Private to the rules engine.
#include "server/game/GameState.h"

#include "rules/BuildingRules.h"

namespace VelmorServer {

// The first landmark level of a tile's seven (land, three buildings, three landmarks).
inline constexpr int LANDMARK_FIRST = 4;
// The highest multiplier a card or the olympics raise a tile's toll to.
inline constexpr double MAX_RATIO = 16.0;
// Tries to leave the desert island by dice before the last one frees the player anyway.
inline constexpr int JAIL_ATTEMPTS = 3;
// The fortune cards drawn at random: card codes 0 to CARD_COUNT - 1.
inline constexpr int CARD_COUNT = 19;

// The server's reading of a tile's buildings: a level stands when its count is 1 or more.
inline bool IsFull(const TileState& t) {
    return Velmor::Common::BuildingRules::IsFull(t.buildings, Velmor::Common::BuildingRules::Reading::AtLeastOne);
}
inline bool HasLandmark(const TileState& t) {
    return Velmor::Common::BuildingRules::HasLandmark(t.buildings, Velmor::Common::BuildingRules::Reading::AtLeastOne);
}

}  // namespace VelmorServer
