#pragma once
// Writes one game's replay file as it is played and stores the game when it finishes.
#include "server/game/GameRules.h"

#include <boost/json/object.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace VelmorServer {

class GameRecords;

class GameRecorder {
public:
    GameRecorder(std::shared_ptr<GameRecords> records, std::string room, std::string fileName, const GameState& state,
                 const GameOptions& options);

    // An accepted input and the messages it produced.
    // An accepted input and the messages it produced, each as it went out (`bodies[i]` is the
    // wire form of `messages[i]`, written once for the room and the record alike).
    void Step(const GameInput& input, const std::vector<GameMessage>& messages, const std::vector<boost::json::object>& bodies);
    void Finish(const GameState& state, const GameRules& rules);

private:
    void Write(const boost::json::object& line);

    std::shared_ptr<GameRecords> m_Records;
    std::string m_Room;
    std::string m_FileName;
    std::ofstream m_File;
};

}  // namespace VelmorServer
