#pragma once
// How long a game would take with people at the table: each message the rules send costs the
// time its animation plays on the clients (the walk tile by tile, the dice, payments, buildings
// rising, prints shown for their 3 seconds, ...) and each question the time a person takes to
// read and answer it. The clients play a broadcast together, so a message counts once. The
// table of seconds is in HumanPace.cpp; server/sim/README.md describes the model.
#include "server/game/GameRules.h"

#include <vector>

namespace VelmorServer {

class HumanPace {
public:
    // A person's time to read a panel and answer it.
    static constexpr double THINK_SECONDS = 4.0;
    // The client's walk: a 0.25 s start, each tile half the 0.5 s jump clip plus 0.01 s, 0.5 s at
    // the end.
    static constexpr double WALK_START_SECONDS = 0.25;
    static constexpr double WALK_TILE_SECONDS = 0.26;
    static constexpr double WALK_END_SECONDS = 0.5;
    // Loading the board: the bar (about 2.55 s) and the client's 2 s before it reports.
    static constexpr double LOADING_SECONDS = 4.55;

    static double Seconds(const GameMessage& message);
    static double Seconds(const std::vector<GameMessage>& messages);
    static double WalkSeconds(int tiles);
};

}  // namespace VelmorServer
