#pragma once
// One game's log while it is played: each accepted input goes to the store before the messages
// it produced are sent, and when the game ends its record is stored with its last input and its
// replay file is written whole from the log (header, each input and its messages, the outcome),
// replayed and checked against the digests of what was sent. Nothing of the game's messages is
// kept in memory meanwhile.
#include "server/game/GameRules.h"
#include "server/game/link/GameRecords.h"

#include <boost/json/object.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace VelmorServer {

class GameRecorder {
public:
    // The log `game` of `room`, starting from `start` (the state before any input), with the
    // inputs it holds already (a restored game's; none for a new one).
    GameRecorder(std::shared_ptr<GameRecords> records, std::int64_t game, std::string room, GameState start,
                 std::vector<GameInput> inputs);

    // Writes the accepted `input` (the next step) and the digest of its messages (`bodies`, their
    // wire forms as they go out) to the store; when `after` is over, the finished game too,
    // and then its replay file. False when the store could not write it: then nothing was
    // written, and the step must not be acknowledged.
    bool Step(const GameInput& input, const std::vector<boost::json::object>& bodies, const GameState& after,
              const GameRules& rules);
    // The state of the inputs written so far (to go back to after a step the store refused).
    GameState Rebuild(const GameRules& rules) const;
    std::int64_t Steps() const { return static_cast<std::int64_t>(m_Inputs.size()); }

    // A digest of one step's messages as they went out, kept with the input in the log.
    static std::string Digest(const std::vector<boost::json::object>& bodies);
    // The finished game's record.
    static FinishedGame Outcome(const std::string& room, const std::string& replay, const GameState& state,
                                const GameRules& rules);
    // Writes `lines` as the replay file `name` under `folder`, whole or not at all.
    static void WriteFile(const std::filesystem::path& folder, const std::string& name, const std::vector<std::string>& lines);

private:
    std::shared_ptr<GameRecords> m_Records;
    std::int64_t m_Game;
    std::string m_Room;
    GameState m_Start;
    std::vector<GameInput> m_Inputs;
    bool m_Failing = false;   // the last write failed (logged once until one succeeds)
};

}  // namespace VelmorServer
