/*
 * Keeps a room's players in a fixed array of optional slots and works out head counts, readiness
 * and the room objects for clients from it on demand. Seat and Remove are where slots are filled
 * and emptied; both also look after the owner and clear readyAllSent, because a change of players
 * changes the ready picture. Info starts from Summary, so a field set there reaches both kinds of
 * room object.
 */
#include "server/lobby/Room.h"

namespace VelmorServer {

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
    // Slots from m_Maximum up are never filled, so empty ones are skipped: in a room for 2, slots
    // 2 and 3 do not hold up the start.
    for (const auto& seat : m_Seats)
        if (seat && !seat->ready) return false;
    return true;
}

std::optional<int> Room::Seat(RoomMember member) {
    if (Full()) return std::nullopt;
    for (int i = 0; i < m_Maximum; ++i) {
        auto& seat = m_Seats[static_cast<std::size_t>(i)];
        if (seat) continue;
        member.seat = i;
        member.ready = false;
        // Has to come before the move below, which fills the slot (Current() would no longer be 0)
        // and takes the userId out of `member`.
        if (Current() == 0) m_Owner = member.userId;
        seat = std::move(member);
        readyAllSent = false;
        return i;
    }
    return std::nullopt;
}

std::optional<RoomMember> Room::Remove(const std::string& userId) {
    for (auto& seat : m_Seats) {
        if (!seat || seat->userId != userId) continue;
        std::optional<RoomMember> removed = std::move(seat);
        // A moved-from optional still holds a value, so without the reset the slot would go on
        // counting as taken.
        seat.reset();
        readyAllSent = false;
        if (m_Owner == userId) {
            m_Owner.clear();
            // The first pass looks at people, the second at bots, each from seat 0 up: with a bot
            // in seat 1 and a person in seat 2, seat 2 becomes the owner. If nobody is left the
            // owner stays empty until Seat names the next one.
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

Velmor::Protocol::RoomInfo Room::Summary() const {
    Velmor::Protocol::RoomInfo room;
    room.roomState = std::to_string(Velmor::ToInt(m_State));
    room.id = m_Id;
    room.title = m_Title;
    room.owner = m_Owner;
    room.buyin = Velmor::Protocol::AsSent(std::to_string(m_Buyin));
    room.level = m_Level;
    room.maximum = Velmor::Protocol::AsSent(m_Maximum);
    room.current = Current();
    return room;
}

Velmor::Protocol::RoomInfo Room::Info(const std::string& enterId) const {
    Velmor::Protocol::RoomInfo room = Summary();
    // The answers of the three room messages read the room under a few more names.
    room.stage = room.roomState;
    room.enterid = enterId;
    room.currentuser = Current();
    room.map = m_Map;
    auto& players = room.players.emplace();
    for (const auto* m : Members()) {
        // Each list entry is itself optional: the first emplace adds the entry, the second gives
        // it a value.
        Velmor::Protocol::PlayerInfo& player = players.emplace_back().emplace();
        player.Index = m->seat;
        player.id = m->userId;
        player.nickname = m->nickname;
        player.charInfo = {m->charId, m->charLevel};
        player.marble = m->marble;
        player.state = m->ready ? "set" : "init";
        player.currentPos = START_TILE;
    }
    return room;
}

void Room::HoldEverySeat() {
    for (auto& seat : m_Seats)
        if (seat && !seat->bot) {
            seat->connectionId = 0;
            seat->held = true;
        }
}

}  // namespace VelmorServer
