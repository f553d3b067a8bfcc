/*
 * Looks up holds by time or by room in a map keyed by user, so both methods scan all of it. Each
 * match is copied out before its entry is erased, which makes the returned list the caller's only
 * record of it.
 */
#include "server/lobby/SeatHolds.h"

namespace VelmorServer {

std::vector<std::pair<std::string, std::string>> SeatHolds::TakeExpired(Clock::time_point now) {
    std::vector<std::pair<std::string, std::string>> expired;
    std::erase_if(m_Holds, [&](const auto& entry) {
        // A hold ending exactly at `now` has run out.
        if (entry.second.until > now) return false;
        expired.emplace_back(entry.first, entry.second.roomId);
        return true;
    });
    return expired;
}

std::vector<std::string> SeatHolds::TakeRoom(const std::string& roomId) {
    std::vector<std::string> users;
    std::erase_if(m_Holds, [&](const auto& entry) {
        if (entry.second.roomId != roomId) return false;
        users.push_back(entry.first);
        return true;
    });
    return users;
}

}  // namespace VelmorServer
