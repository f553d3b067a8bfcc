#pragma once
// The small facts of the rules the engine asks about tiles and cards, kept together so that one
// place answers them: a full tile, a landmark, a card kept for later, the resort multiplier, and
// the engine's limits. Private to the rules engine (server/game).
#include "server/game/GameState.h"

#include "core/CardCode.h"

namespace VelmorServer {

// The first landmark level of a tile's seven (land, three buildings, three landmarks).
inline constexpr int LANDMARK_FIRST = 4;
// The highest multiplier a card or the olympics raise a tile's toll to.
inline constexpr double MAX_RATIO = 16.0;
// Tries to leave the desert island by dice before the last one frees the player anyway.
inline constexpr int JAIL_ATTEMPTS = 3;
// The fortune cards drawn at random: card codes 0 to CARD_COUNT - 1.
inline constexpr int CARD_COUNT = 19;

// The land and its three buildings stand.
inline bool IsFull(const TileState& t) {
    return t.buildings[0] >= 1 && t.buildings[1] >= 1 && t.buildings[2] >= 1 && t.buildings[3] >= 1;
}
inline bool HasLandmark(const TileState& t) { return t.buildings[4] >= 1 || t.buildings[5] >= 1 || t.buildings[6] >= 1; }

// A card the player keeps to use later (the others act at once when drawn).
inline bool IsActiveCard(Velmor::CardCode card) {
    using Velmor::CardCode;
    switch (card) {
    case CardCode::Tollexemption:
    case CardCode::Tollhalf:
    case CardCode::Escape:
    case CardCode::__Reflect:
    case CardCode::__Defense: return true;
    default: return false;
    }
}

// A resort's toll multiplier when its owner holds `owned` resorts: ×2 for each beyond the first.
inline double ResortMultiplier(int owned) { return static_cast<double>(1 << (owned - 1)); }

}  // namespace VelmorServer
