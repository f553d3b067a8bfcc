/*
 * Keeps the seats of one room in a fixed array, where an empty optional is a free seat, and builds
 * the JSON that describes the room. Counts, fullness and readiness are worked out from the seats
 * on each call, so they cannot drift apart. Seating and removal also keep the owner and
 * readyAllSent in step, while the state and the game are left to the caller.
 */
#include "server/lobby/Room.h"


#include <boost/json/array.hpp>

namespace VelmorServer {

// `maximum` must lie between 1 and MAX_SEATS, since Seat uses it as the bound for indexing
// m_Seats; the constructor does not check it.
Room::Room(std::string id, std::string title, std::int64_t buyin, int maximum, std::string map)
    : m_Id(std::move(id)), m_Title(std::move(title)), m_Buyin(buyin), m_Maximum(maximum), m_Map(std::move(map)) {}

int Room::Current() const {
    int count = 0;
    for (const auto& seat : m_Seats)
        if (seat) ++count;
    return count;
}

int Room::Humans() const {
    int count = 0;
    for (const auto& seat : m_Seats)
        if (seat && !seat->bot) ++count;
    return count;
}

bool Room::AllReady() const {
    if (!Full()) return false;
    for (const auto& seat : m_Seats)
        if (seat && !seat->ready) return false;
    return true;
}

std::optional<int> Room::Seat(RoomMember member) {
    if (Full()) return std::nullopt;
    for (int i = 0; i < m_Maximum; ++i) {
        auto& seat = m_Seats[static_cast<std::size_t>(i)];
        if (seat) continue;
        // The caller's seat and ready values are overwritten, so a newcomer always starts unready.
        member.seat = i;
        member.ready = false;
        // Tested before the seat is filled, while the count still excludes the newcomer.
        if (Current() == 0) m_Owner = member.userId;
        seat = std::move(member);
        readyAllSent = false;
        return i;
    }
    return std::nullopt;
}

// `userId` is read again after the seat is emptied, so it must not refer to the string stored in
// that seat.
std::optional<RoomMember> Room::Remove(const std::string& userId) {
    for (auto& seat : m_Seats) {
        if (!seat || seat->userId != userId) continue;
        std::optional<RoomMember> removed = std::move(seat);
        // Moving from an optional leaves it engaged, so the seat has to be reset to become free.
        seat.reset();
        readyAllSent = false;
        if (m_Owner == userId) {
            m_Owner.clear();
            // The first pass accepts people, the second bots. If the owner leaves seat 0 with a
            // bot in seat 1 and a person in seat 2, the person becomes owner; an empty room keeps
            // no owner.
            for (const bool person : {true, false}) {
                for (const auto& other : m_Seats)
                    if (other && other->bot != person) {
                        m_Owner = other->userId;
                        break;
                    }
                if (!m_Owner.empty()) break;
            }
        }
        return removed;
    }
    return std::nullopt;
}

RoomMember* Room::Find(const std::string& userId) {
    for (auto& seat : m_Seats)
        if (seat && seat->userId == userId) return &*seat;
    return nullptr;
}

// The pointers lead into m_Seats and hold only while those members stay seated.
std::vector<const RoomMember*> Room::Members() const {
    std::vector<const RoomMember*> members;
    for (const auto& seat : m_Seats)
        if (seat) members.push_back(&*seat);
    return members;
}

void Room::ResetReady() {
    for (auto& seat : m_Seats)
        if (seat) seat->ready = false;
    readyAllSent = false;
}

// State and buy-in go out as text, but level, maximum and current as numbers.
boost::json::object Room::Summary() const {
    return {{"roomState", std::to_string(Velmor::ToInt(m_State))},
            {"id", m_Id},
            {"title", m_Title},
            {"owner", m_Owner},
            {"buyin", std::to_string(m_Buyin)},
            {"level", m_Level},
            {"maximum", m_Maximum},
            {"current", Current()}};
}

boost::json::object Room::Info(const std::string& enterId) const {
    boost::json::object info = Summary();
    // The answers of the three room messages read the room under a few more names.
    info["stage"] = std::to_string(Velmor::ToInt(m_State));
    info["enterid"] = enterId;
    info["currentuser"] = Current();
    info["map"] = m_Map;
    boost::json::array players;
    for (const auto* m : Members()) {
        players.push_back(boost::json::object{
            {"Index", m->seat},
            {"id", m->userId},
            {"nickname", m->nickname},
            {"charInfo", boost::json::object{{"charid", m->charId}, {"level", m->charLevel}}},
            {"marble", m->marble},
            {"state", m->ready ? "set" : "init"},
            {"currentPos", START_TILE},
            {"items", boost::json::array{}}});
    }
    info["players"] = std::move(players);
    return info;
}

}  // namespace VelmorServer
