#pragma once
// Seats held in running games for players without a connection: a player whose line dropped
// during a game (or every player of a game brought back after a restart) keeps the seat for a
// while, and may take it back by signing in again. A player holds at most one seat. Only the
// bookkeeping lives here; `Lobby::HoldSeat` holds a seat and tells its game.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace VelmorServer {

class SeatHolds {
public:
    using Clock = std::chrono::steady_clock;
    struct Hold {
        std::string roomId;
        Clock::time_point until;
    };

    void Add(const std::string& userId, std::string roomId, Clock::time_point until) {
        m_Holds[userId] = Hold{std::move(roomId), until};
    }
    std::optional<Hold> Find(const std::string& userId) const {
        const auto it = m_Holds.find(userId);
        return it == m_Holds.end() ? std::nullopt : std::optional<Hold>(it->second);
    }
    bool Remove(const std::string& userId) { return m_Holds.erase(userId) > 0; }
    // The players whose hold has run out by `now`, with their rooms; their holds are removed.
    std::vector<std::pair<std::string, std::string>> TakeExpired(Clock::time_point now);
    // The players holding a seat in `roomId`; their holds are removed.
    std::vector<std::string> TakeRoom(const std::string& roomId);
    std::size_t Count() const { return m_Holds.size(); }

private:
    std::map<std::string, Hold> m_Holds;   // by user identifier
};

}  // namespace VelmorServer
