#pragma once
// The objects the room messages share: a room (the lobby list's entry, and with its players the
// picture of one's own room) and a seated player.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "protocol/AsSent.h"
#include "protocol/Wire.h"

namespace Velmor::Protocol {

// The character a player brings to the table.
struct CharInfo {
    std::string charid;
    std::int32_t level = 0;
    static constexpr auto Fields() {
        return std::tuple{Member("charid", &CharInfo::charid), Member("level", &CharInfo::level)};
    }
};

// One seated player of a room.
struct PlayerInfo {
    std::int32_t Index = 0;        // the seat, 0 to 3 (also its colour)
    std::string id;                // user identifier
    std::string nickname;
    CharInfo charInfo;
    std::int64_t marble = 0;       // the money brought to the table
    std::string state;             // ready flag: "set" or "init"
    std::string currentPos;        // the tile the piece stands on
    std::vector<std::int32_t> items;  // card codes held
    static constexpr auto Fields() {
        return std::tuple{Member("Index", &PlayerInfo::Index),           Member("id", &PlayerInfo::id),
                          Member("nickname", &PlayerInfo::nickname),     Member("charInfo", &PlayerInfo::charInfo),
                          Member("marble", &PlayerInfo::marble),         Member("state", &PlayerInfo::state),
                          Member("currentPos", &PlayerInfo::currentPos), Member("items", &PlayerInfo::items)};
    }
};

// A room. The lobby list ("enterlobby", "createroom", "updateroom") carries the first eight
// members; the answers that seat a player ("makeroom", "joinroom", "enterroom") add the rest.
struct RoomInfo {
    std::string roomState;   // RoomState as its decimal text
    std::string id;
    std::string title;
    std::string owner;       // the owner's user identifier
    AsSent buyin;            // the stake in marble, written as decimal text
    std::int32_t level = 0;
    AsSent maximum;          // seats, written as a number
    std::int32_t current = 0;
    std::optional<std::string> stage;        // the room state once more
    std::optional<std::string> enterid;      // who has just come in
    std::optional<std::int32_t> currentuser;  // the seated players once more
    std::optional<std::string> map;
    // The players in seat order; an entry that is no object is no player, yet keeps its place.
    std::optional<std::vector<std::optional<PlayerInfo>>> players;
    static constexpr auto Fields() {
        return std::tuple{Member("roomState", &RoomInfo::roomState), Member("id", &RoomInfo::id),
                          Member("title", &RoomInfo::title),         Member("owner", &RoomInfo::owner),
                          Member("buyin", &RoomInfo::buyin),         Member("level", &RoomInfo::level),
                          Member("maximum", &RoomInfo::maximum),     Member("current", &RoomInfo::current),
                          Member("stage", &RoomInfo::stage),         Member("enterid", &RoomInfo::enterid),
                          Member("currentuser", &RoomInfo::currentuser), Member("map", &RoomInfo::map),
                          Member("players", &RoomInfo::players)};
    }
};

}  // namespace Velmor::Protocol
