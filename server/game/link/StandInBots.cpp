/*
 * Lets one bot per player hear what that player's client is sent, and hands out its latest answers
 * once.
 */
#include "server/game/link/StandInBots.h"

namespace VelmorServer {

StandInBots::StandInBots(const GameState& state, const Board& board, std::uint64_t seed) {
    // Adding the seat gives every bot its own seed: 100 becomes 102 for seat 2.
    for (const auto& p : state.players)
        m_Seats[p.id].bot = std::make_unique<GameBot>(p.id, board, state.buyIn, seed + static_cast<std::uint64_t>(p.seat));
}

void StandInBots::Hear(const std::string& to, const boost::json::object& body) {
    for (auto& [id, seat] : m_Seats) {
        if (!to.empty() && to != id) continue;
        auto answers = seat.bot->OnMessage(body);
        // A message without an answer leaves the earlier answers standing.
        if (!answers.empty()) seat.answers = std::move(answers);
    }
}

std::vector<boost::json::object> StandInBots::TakeAnswers(const std::string& userId) {
    const auto it = m_Seats.find(userId);
    if (it == m_Seats.end()) return {};
    return std::exchange(it->second.answers, {});
}

}  // namespace VelmorServer
