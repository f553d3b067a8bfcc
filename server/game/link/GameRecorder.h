#pragma once
// Writes one game's replay file as it is played and stores the game when it finishes.
#include "server/game/GameRules.h"

#include <fstream>
#include <memory>
#include <string>

namespace VelmorServer {

class GameRecords;

class GameRecorder {
public:
    GameRecorder(std::shared_ptr<GameRecords> records, std::string room, std::string fileName, const GameState& state,
                 const GameOptions& options);

    // An accepted input and the messages it produced.
    void Step(const GameInput& input, const std::vector<GameMessage>& messages);
    void Finish(const GameState& state, const GameRules& rules);

private:
    void Write(const boost::json::object& line);

    std::shared_ptr<GameRecords> m_Records;
    std::string m_Room;
    std::string m_FileName;
    std::ofstream m_File;
};

}  // namespace VelmorServer
