#pragma once
// The knobs of one game: how long the server waits for clients, and how long a game may run.
#include <cstdint>

namespace VelmorServer {

struct GameOptions {
    // Waiting for every client's end code of a step, then going on without the silent ones.
    std::int64_t endCodeTimeoutMs = 5000;
    // Waiting for a player's decision, then taking the default one.
    std::int64_t decisionTimeoutMs = 30000;
    // A silent player's decision (one that has missed this many end-code waits in a row, or whose
    // seat is held): taken after this short timeout instead.
    std::int64_t silentDecisionTimeoutMs = 3000;
    int silentAfterMissedWaits = 2;
    // A walk's end code comes once the client's piece has walked it: the wait grows by this much
    // per tile (a client walks a tile in about 0.27 s) on top of the end-code timeout.
    std::int64_t walkTileMs = 300;
    // Waiting for every client to report that it has loaded the board.
    std::int64_t loadingTimeoutMs = 30000;
    // Seconds of bidding an auction runs (counted down one "bct_auction_time" per second): long
    // enough to read the panel, follow the others' raises and answer them.
    int auctionSeconds = 15;
    // A game still running after this many turns ends with a ranking by total assets.
    int maxTurns = 400;
};

}  // namespace VelmorServer
