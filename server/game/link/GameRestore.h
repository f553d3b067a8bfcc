#pragma once
// Brings the games of the store back after a restart: each running game's log is replayed through
// the pure rules (every step must be accepted and send what it sent, by its digest, with no step
// missing), its room set up again with every seat held for its player, and the game goes on from
// where its log ends, its waits started afresh. A log that does not replay is refused with a
// message and left as it is. A finished game whose replay file is missing (the server stopped
// between storing it and writing the file) gets its file, once its replay ends as stored.
#include "server/game/GameRules.h"

#include <boost/json/object.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace VelmorServer {

class Board;
class GameRecords;
class Lobby;
struct LoggedGame;

// A game replayed from its log.
struct RebuiltGame {
    GameOptions options;         // the log's own knobs (the waits' lengths too, when it keeps them)
    GameState start;             // before the first input
    GameState state;             // after the last
    std::vector<GameInput> inputs;
    std::vector<std::string> lines;   // the replay file's lines so far
    // The messages of each step (to whom, "" for everyone; the body as sent).
    std::vector<std::vector<std::pair<std::string, boost::json::object>>> steps;
    // The messages that asked the decision still awaited (none: no decision is open), put again
    // to a player who takes a held seat back.
    std::vector<std::pair<std::string, boost::json::object>> question;
};

class GameRestore {
public:
    // Replays `log` on `board`; none, with `error` saying why, when it does not replay as logged.
    static std::optional<RebuiltGame> Rebuild(const LoggedGame& log, const Board& board, const GameOptions& options,
                                              std::string& error);
    // Every running game of `records` back into `lobby`, and the missing files of finished ones;
    // returns the number of games restored.
    static std::size_t RestoreAll(Lobby& lobby, const GameOptions& options, const std::shared_ptr<GameRecords>& records);
};

}  // namespace VelmorServer
