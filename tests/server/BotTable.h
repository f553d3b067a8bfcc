#pragma once
// The room of a game of four server bots, outside any lobby: what the bots are told goes nowhere
// else, and the game's end is noted.
#include "server/game/IGame.h"
#include "server/lobby/Room.h"

#include <string>

namespace VelmorServerTest {

class BotTable final : public VelmorServer::IGameRoom {
public:
    BotTable() : room("7", "Bots", 100000, 4, "Basic") {
        for (int i = 0; i < 4; ++i) {
            VelmorServer::RoomMember m;
            m.userId = "bot" + std::to_string(i);
            m.nickname = "Bot " + std::to_string(i);
            m.charId = "Dodo001";
            m.bot = true;
            room.Seat(m);
        }
    }
    const VelmorServer::Room& GetRoom() const override { return room; }
    void Broadcast(const boost::json::object&) override {}
    void SendTo(const std::string&, const boost::json::object&) override {}
    void EndGame() override { ended = true; }

    VelmorServer::Room room;
    bool ended = false;
};

}  // namespace VelmorServerTest
