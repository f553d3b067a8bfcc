#pragma once
// One room: its settings, its seats and their players, and the game running in it.
#include "server/game/IGame.h"

#include "core/RoomState.h"
#include "protocol/RoomObjects.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VelmorServer {

struct RoomMember {
    std::uint64_t connectionId = 0;
    std::string userId;     // public account identifier
    std::string nickname;
    std::string charId;
    int charLevel = 1;
    std::int64_t marble = 0;
    int seat = -1;          // 0..3, also the seat colour
    bool ready = false;
    bool bot = false;       // a seat the server fills with a bot of its own (no connection)
    // Played the room's last game to its end: the client has gone back to its menu, and its
    // "enterlobby" takes it out of the room.
    bool afterGame = false;
    // The player's connection is gone but the seat is kept for them (not left): the game goes on
    // without their answers.
    bool held = false;
};

class Room {
public:
    // A game needs somebody to play against: a one-seat room would be an instant won game.
    static constexpr int MIN_SEATS = 2;
    static constexpr int MAX_SEATS = 4;
    static constexpr const char* START_TILE = "Tile01";

    Room(std::string id, std::string title, std::int64_t buyin, int maximum, std::string map);

    const std::string& Id() const { return m_Id; }
    const std::string& Title() const { return m_Title; }
    std::int64_t Buyin() const { return m_Buyin; }
    int Maximum() const { return m_Maximum; }
    const std::string& Map() const { return m_Map; }
    const std::string& Owner() const { return m_Owner; }
    Velmor::RoomState State() const { return m_State; }
    void SetState(Velmor::RoomState state) { m_State = state; }

    int Current() const;
    // Seated players that are people, not the server's bots.
    int Humans() const;
    bool Full() const { return Current() >= m_Maximum; }
    // Every seat filled and every player ready.
    bool AllReady() const;

    // Seats the player in the first free seat (the first player becomes the owner); returns the
    // seat, or none when the room is full.
    std::optional<int> Seat(RoomMember member);
    // Frees the player's seat; the owner passes to the person in the lowest seat (a bot only when
    // no person is left).
    std::optional<RoomMember> Remove(const std::string& userId);
    RoomMember* Find(const std::string& userId);
    std::vector<const RoomMember*> Members() const;   // in seat order
    void ResetReady();
    // Every person's seat held, none connected: the room of a game restored after a restart.
    void HoldEverySeat();

    // The room object of the lobby list ("enterlobby", "createroom", "updateroom").
    Velmor::Protocol::RoomInfo Summary() const;
    // The whole room with its players ("makeroom", "joinroom", "enterroom"); `enterId` names the
    // player who has just come in.
    Velmor::Protocol::RoomInfo Info(const std::string& enterId) const;

    // Set while ready_all has been sent and nobody has since changed the ready picture.
    bool readyAllSent = false;
    std::unique_ptr<IGame> game;
    std::unique_ptr<IGameRoom> gameLink;
    bool gameEnding = false;

private:
    std::string m_Id;
    std::string m_Title;
    std::int64_t m_Buyin;
    int m_Maximum;
    std::string m_Map;
    std::string m_Owner;
    int m_Level = 1;
    Velmor::RoomState m_State = Velmor::RoomState::READY;
    std::array<std::optional<RoomMember>, MAX_SEATS> m_Seats;
};

}  // namespace VelmorServer
