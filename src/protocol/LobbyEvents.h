#pragma once
// The server's messages outside a game: the greeting, the answers to sign-in, sign-up, the lobby,
// the rooms and the store, and the notices of the lobby and of the ready room.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/PacketNames.h"
#include "core/PacketReason.h"
#include "core/PacketResult.h"
#include "protocol/RoomObjects.h"
#include "protocol/Wire.h"

namespace Velmor::Protocol {

// The codes every answer and notice starts with: the result, and on a failure its reason.
struct Answer {
    PacketResult result = PacketResult::SUCCESS;
    std::optional<PacketReason> reason;
    static constexpr auto Fields() { return std::tuple{Member("result", &Answer::result), Member("reason", &Answer::reason)}; }
};

// The greeting on a new connection: the command alone.
struct ConnectedEvent {
    static constexpr std::string_view CMD = PacketNames::Connected;
    static constexpr auto Fields() { return std::tuple{}; }
};

// An answer that carries the account object's JSON text.
struct AccountAnswer : Answer {
    std::optional<std::string> user;   // AccountData as compact JSON text, on success
    static constexpr auto Fields() { return std::tuple_cat(Answer::Fields(), std::tuple{Member("user", &AccountAnswer::user)}); }
};

struct LoginAnswer : AccountAnswer {
    static constexpr std::string_view CMD = PacketNames::Login;
};

// Sign-in refused: NOT_EXIST_ACCOUNT when the identifier has no account yet.
struct LoginBlockedAnswer : Answer {
    static constexpr std::string_view CMD = PacketNames::LoginBlocked;
};

// The client's own notice of a social sign-in, written as the client writes: every scalar as text.
struct FacebookLoginEvent : Answer {
    static constexpr std::string_view CMD = PacketNames::FacebookLogin;
    static constexpr Style STYLE = Style::Request;
};

struct SignUpAnswer : Answer {
    static constexpr std::string_view CMD = PacketNames::Signup;
};

struct EnterLobbyAnswer : Answer {
    static constexpr std::string_view CMD = PacketNames::EnterLobby;
    std::optional<std::vector<RoomInfo>> rooms;   // the lobby list, on success
    static constexpr auto Fields() {
        return std::tuple_cat(Answer::Fields(), std::tuple{Member("rooms", &EnterLobbyAnswer::rooms)});
    }
};

struct LeaveLobbyAnswer : Answer {
    static constexpr std::string_view CMD = PacketNames::LeaveLobby;
};

// The answer that seats the player in a room: the seat and the whole room, on success.
struct SeatAnswer : Answer {
    std::optional<std::int32_t> postion;   // the player's seat (the wire's spelling)
    std::optional<RoomInfo> roominfo;
    static constexpr auto Fields() {
        return std::tuple_cat(Answer::Fields(),
                              std::tuple{Member("postion", &SeatAnswer::postion), Member("roominfo", &SeatAnswer::roominfo)});
    }
};

struct MakeRoomAnswer : SeatAnswer {
    static constexpr std::string_view CMD = PacketNames::MakeRoom;
};

// Also the answer to "quickjoin".
struct JoinRoomAnswer : SeatAnswer {
    static constexpr std::string_view CMD = PacketNames::JoinRoom;
};

// A notice that carries one room.
struct RoomNotice : Answer {
    RoomInfo roominfo;
    static constexpr auto Fields() { return std::tuple_cat(Answer::Fields(), std::tuple{Member("roominfo", &RoomNotice::roominfo)}); }
};

// To the lobby: a room was made (its list entry).
struct CreateRoomEvent : RoomNotice {
    static constexpr std::string_view CMD = PacketNames::CreateRoom;
};

// To the lobby: a listed room changed (its list entry).
struct UpdateRoomEvent : RoomNotice {
    static constexpr std::string_view CMD = PacketNames::UpdateRoom;
};

// To a room: someone took a seat (the whole room with its players).
struct EnterRoomEvent : RoomNotice {
    static constexpr std::string_view CMD = PacketNames::EnterRoom;
};

// To the lobby: a room is gone.
struct DeleteRoomEvent : Answer {
    static constexpr std::string_view CMD = PacketNames::DeleteRoom;
    std::string id;
    static constexpr auto Fields() { return std::tuple_cat(Answer::Fields(), std::tuple{Member("id", &DeleteRoomEvent::id)}); }
};

// To a room: a player left; the owner after the departure.
struct LeaveRoomEvent : Answer {
    static constexpr std::string_view CMD = PacketNames::LeaveRoom;
    std::string userid;
    std::string owner;
    static constexpr auto Fields() {
        return std::tuple_cat(Answer::Fields(),
                              std::tuple{Member("userid", &LeaveRoomEvent::userid), Member("owner", &LeaveRoomEvent::owner)});
    }
};

struct ExitRoomAnswer : Answer {
    static constexpr std::string_view CMD = PacketNames::ExitRoom;
};

// To a room: a player set or took back the ready flag.
struct ReadyNotice : Answer {
    static constexpr std::string_view CMD = PacketNames::NotiReady;
    std::string id;
    std::string state;   // "set" or "init"
    static constexpr auto Fields() {
        return std::tuple_cat(Answer::Fields(), std::tuple{Member("id", &ReadyNotice::id), Member("state", &ReadyNotice::state)});
    }
};

// To a room: every seat is filled and ready.
struct ReadyAllEvent : Answer {
    static constexpr std::string_view CMD = PacketNames::ReadyAll;
};

// To a room: its game starts.
struct EnterGameEvent : Answer {
    static constexpr std::string_view CMD = PacketNames::EnterGame;
};

// The account after a purchase or a change of main character.
struct UpdateAccountInfoEvent : AccountAnswer {
    static constexpr std::string_view CMD = PacketNames::UpdateAccountInfo;
};

// A refusal that is no answer of its own (sign-in needed, the store, the ready room).
struct ErrorEvent : Answer {
    static constexpr std::string_view CMD = PacketNames::Error;
};

}  // namespace Velmor::Protocol
