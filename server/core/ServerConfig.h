#pragma once
// Everything the server is started with (from the command line, or set by a test).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace VelmorServer {

struct ServerConfig {
    std::string bindAddress = "127.0.0.1";
    std::uint16_t port = 8081;                         // 0 picks a free port
    std::filesystem::path dataDir = "velmor-data";
    std::filesystem::path certFile;                    // both empty: a self-signed pair in dataDir/tls
    std::filesystem::path keyFile;
    std::filesystem::path bundlesDir;                  // empty: no bundles are served
    std::filesystem::path storeFile;                   // empty: the built-in store data
    // Where accounts, purchases and games are kept: empty for the SQLite files of the data
    // folder, or a PostgreSQL connection URL (postgresql://...).
    std::string database;
    bool freeGems = true;                              // gem packs granted without payment
    // Games: how long a step waits for every client's end code, and a decision for its player,
    // before going on without them (the default decision).
    std::int64_t endCodeTimeoutMs = 5000;
    std::int64_t decisionTimeoutMs = 30000;
    // A player that has missed two end-code waits in a row, or whose seat is held, is not waited
    // for: its decisions are taken after this short timeout. A walk's end codes are waited for
    // `walkTileMs` longer per tile walked.
    std::int64_t silentDecisionTimeoutMs = 3000;
    std::int64_t walkTileMs = 300;
    // How long a seat is held for a player whose line dropped during a game (0: not held, the
    // player is out at once).
    std::chrono::seconds seatHold{300};
    int auctionSeconds = 15;
    int auctionBidsPerSecond = 5;                      // each player's bids a second (burst twice that); see GameOptions
    int maxTurns = 400;                                // a game still running then ends, ranked by assets
    // The server's own bots take seats: one in each new room, every free one once the people
    // seated are all ready.
    bool fillBots = false;
    // The seed of the generator that gives each game its seed; 0: a random one (a seeded server
    // plays the same games again from the same inputs).
    std::uint64_t gameSeed = 0;

    std::size_t maxMessageBytes = 64 * 1024;           // larger text messages are dropped
    // Sign-in attempts ("login", "signup"): a burst of `capacity`, refilled per second.
    double signInPerConnectionBurst = 6;
    double signInPerConnectionRate = 0.5;
    double signInPerAddressBurst = 60;
    double signInPerAddressRate = 20;

    // Hostile or broken clients.
    std::size_t maxConnectionsPerAddress = 128;        // open TCP connections from one address
    // A connection has `handshakeDeadline` from being accepted to finish TLS and send its first
    // request (for a game client, the WebSocket upgrade); a WebSocket then has `signInWait` to
    // sign in, long enough for a person reading the sign-in screen. Waiting ones count towards
    // the caps on connections (per address, and all together) like any other.
    std::chrono::milliseconds handshakeDeadline{30000};
    std::chrono::milliseconds signInWait{600000};
    std::size_t maxBadMessages = 20;                   // unreadable messages before the connection is closed
    double refusalLogBurst = 100;                      // refused-request log lines: a burst, then
    double refusalLogRate = 20;                        // this many per second (the rest are counted)
    // What waits to be sent, as the memory its messages hold (not their payload alone): per
    // connection, and for all connections together (past it the connections with the most
    // waiting are closed).
    std::size_t maxOutboxBytes = 512 * 1024;
    std::size_t outboxBudgetBytes = 64 * 1024 * 1024;
};

}  // namespace VelmorServer
