#pragma once
// The client's requests outside a game: sign-in and sign-up, the lobby, the rooms and the ready
// room, the store, and its log lines. Written in the request style: every scalar as a JSON string.
//
// The server reads each member as leniently as it always has: a text member from any scalar
// (missing or unreadable reads empty), an optional one as none when missing or unreadable, and
// the few it checks the form of as sent (AsSent).
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "core/PacketNames.h"
#include "protocol/AsSent.h"
#include "protocol/Wire.h"

namespace Velmor::Protocol {

// A request of the command alone.
template <const std::string_view& Cmd>
struct BareRequest {
    static constexpr std::string_view CMD = Cmd;
    static constexpr Style STYLE = Style::Request;
    static constexpr auto Fields() { return std::tuple{}; }
};

using LeaveLobbyRequest = BareRequest<PacketNames::LeaveLobby>;
using GetRoomListRequest = BareRequest<PacketNames::GetRoomList>;   // not served: the list comes with enterlobby
using QuickJoinRequest = BareRequest<PacketNames::QuickJoin>;       // a seat in the first open room
using ExitRoomRequest = BareRequest<PacketNames::ExitRoom>;
using StartGameRequest = BareRequest<PacketNames::StartGame>;

// Sign-in with the guest code or the social identifier.
struct LoginRequest {
    static constexpr std::string_view CMD = PacketNames::Login;
    static constexpr Style STYLE = Style::Request;
    std::string id;   // the credential
    static constexpr auto Fields() { return std::tuple{Member("id", &LoginRequest::id)}; }
};

struct SignUpRequest {
    static constexpr std::string_view CMD = PacketNames::Signup;
    static constexpr Style STYLE = Style::Request;
    std::string id;   // the credential
    std::string nickname;
    std::string charid;                   // the starting character
    std::optional<std::string> platform;  // the client sends none; the server then says "unknown"
    static constexpr auto Fields() {
        return std::tuple{Member("id", &SignUpRequest::id), Member("nickname", &SignUpRequest::nickname),
                          Member("charid", &SignUpRequest::charid), Member("platform", &SignUpRequest::platform)};
    }
};

struct EnterLobbyRequest {
    static constexpr std::string_view CMD = PacketNames::EnterLobby;
    static constexpr Style STYLE = Style::Request;
    std::string id;   // the signed-in user identifier (the server goes by the connection's account)
    static constexpr auto Fields() { return std::tuple{Member("id", &EnterLobbyRequest::id)}; }
};

struct MakeRoomRequest {
    static constexpr std::string_view CMD = PacketNames::MakeRoom;
    static constexpr Style STYLE = Style::Request;
    std::string id;         // the signed-in user identifier (the server goes by the connection's account)
    AsSent title;           // a JSON string when present; empty gives the owner's nickname
    AsSent buyin;           // the stake, a whole number of marble
    AsSent maximumUser;     // seats, 1 to 4
    std::optional<std::string> map;
    static constexpr auto Fields() {
        return std::tuple{Member("id", &MakeRoomRequest::id), Member("title", &MakeRoomRequest::title),
                          Member("buyin", &MakeRoomRequest::buyin), Member("maximumUser", &MakeRoomRequest::maximumUser),
                          Member("map", &MakeRoomRequest::map)};
    }
};

struct JoinRoomRequest {
    static constexpr std::string_view CMD = PacketNames::JoinRoom;
    static constexpr Style STYLE = Style::Request;
    std::string id;   // the room
    static constexpr auto Fields() { return std::tuple{Member("id", &JoinRoomRequest::id)}; }
};

// The ready flag of the player's seat, by name.
struct ReadyRequest {
    static constexpr std::string_view CMD = PacketNames::ReqReady;
    static constexpr Style STYLE = Style::Request;
    std::string state;   // "set" or "init"
    static constexpr auto Fields() { return std::tuple{Member("state", &ReadyRequest::state)}; }
};

// A purchase of one product of the store.
template <const std::string_view& Cmd>
struct ProductRequest {
    static constexpr std::string_view CMD = Cmd;
    static constexpr Style STYLE = Style::Request;
    std::string product_id;
    static constexpr auto Fields() { return std::tuple{Member("product_id", &ProductRequest::product_id)}; }
};

using BuyCoinRequest = ProductRequest<PacketNames::BuyCoin>;
using BuyGemRequest = ProductRequest<PacketNames::BuyGem>;
using BuyCharacterRequest = ProductRequest<PacketNames::BuyCharacter>;   // the product is the character

struct ChangeMainCharacterRequest {
    static constexpr std::string_view CMD = PacketNames::ChangeMainCharacter;
    static constexpr Style STYLE = Style::Request;
    std::string char_id;
    static constexpr auto Fields() { return std::tuple{Member("char_id", &ChangeMainCharacterRequest::char_id)}; }
};

// A line for the server's log.
struct ServerLogRequest {
    static constexpr std::string_view CMD = PacketNames::ServerLog;
    static constexpr Style STYLE = Style::Request;
    std::string msg;
    static constexpr auto Fields() { return std::tuple{Member("msg", &ServerLogRequest::msg)}; }
};

}  // namespace Velmor::Protocol
