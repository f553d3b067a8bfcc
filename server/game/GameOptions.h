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
    // Raises and lowerings of a bid each player may make per second, after a burst of twice that
    // (the server holds back the rest before they reach the rules). Every accepted bid goes to the
    // whole room: a client that shows one message a frame reads about 60 a second, and four
    // players bidding at this limit send it 4 x 5 + 1 (the clock) a second, so no queue builds up
    // on it; a person does not press the raise button faster than this for long.
    int auctionBidsPerSecond = 5;
    // A game still running after this many turns ends with a ranking by total assets.
    int maxTurns = 400;
    // The edition of the rules a game is played under. A record keeps its edition, so a game
    // recorded before a change of the rules' outcomes still replays as it was played:
    // 1: the first; 2: a resort may be auctioned, a toll owed to a player who has left is void,
    //    and a host sold or given up is cleared when the olympics move.
    static constexpr int EDITION = 2;
    int edition = EDITION;
};

}  // namespace VelmorServer
