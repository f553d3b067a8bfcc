/*
 * Turns a room into a JSON object and back. Write stores the settings and one entry per member;
 * Read looks the same keys up with at(), which throws on a missing one, so a key changed in one
 * must change in the other. Read then seats the members in the order of their entries and checks
 * the seat each one lands on.
 */
#include "server/game/link/RoomSnapshot.h"

#include "server/lobby/Room.h"

#include <boost/json/array.hpp>
#include <boost/json/parse.hpp>

#include <stdexcept>

namespace VelmorServer {

namespace json = boost::json;

json::object RoomSnapshot::Write(const Room& room) {
    json::array members;
    for (const auto* m : room.Members())
        members.emplace_back(json::object{{"seat", m->seat},         {"user", m->userId},   {"nickname", m->nickname},
                                          {"char", m->charId},       {"level", m->charLevel}, {"marble", m->marble},
                                          {"bot", m->bot}});
    return json::object{{"id", room.Id()},           {"title", room.Title()}, {"buyin", room.Buyin()},
                        {"maximum", room.Maximum()}, {"map", room.Map()},     {"members", std::move(members)}};
}

std::unique_ptr<Room> RoomSnapshot::Read(std::string_view text) {
    const auto o = json::parse(text).as_object();
    auto room = std::make_unique<Room>(std::string(o.at("id").as_string()), std::string(o.at("title").as_string()),
                                       o.at("buyin").to_number<std::int64_t>(), o.at("maximum").to_number<int>(),
                                       std::string(o.at("map").as_string()));
    // Seated in seat order, each takes the first free seat: the one it had.
    for (const auto& entry : o.at("members").as_array()) {
        const auto& m = entry.as_object();
        RoomMember member;
        member.userId = std::string(m.at("user").as_string());
        member.nickname = std::string(m.at("nickname").as_string());
        member.charId = std::string(m.at("char").as_string());
        member.charLevel = m.at("level").to_number<int>();
        member.marble = m.at("marble").to_number<std::int64_t>();
        member.bot = m.at("bot").as_bool();
        // The snapshot does not carry this flag; a game starts only once the room is all ready, so
        // it is set for everyone.
        member.ready = true;
        const int seat = m.at("seat").to_number<int>();
        // If the recorded seats skip a number, the member after the gap lands one seat too early
        // and the whole snapshot is rejected rather than moving players around.
        if (room->Seat(std::move(member)) != seat) throw std::runtime_error("the seats of the room do not follow each other");
    }
    return room;
}

}  // namespace VelmorServer
