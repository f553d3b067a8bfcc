#pragma once
// The lobby and its rooms: who is looking at the room list, every room with its seats, and the
// messages between them, from making a room to the start of its game.
#include "server/session/Connection.h"
#include "server/core/Envelope.h"
#include "server/core/LogLimiter.h"
#include "server/game/IGame.h"
#include "server/lobby/Room.h"
#include "server/lobby/SeatHolds.h"

#include "protocol/LobbyRequests.h"
#include "protocol/RejoinMessages.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace VelmorServer {

class Lobby {
public:
    static constexpr std::int64_t MAX_BUYIN = 1'000'000'000'000;
    static constexpr std::size_t MAX_TITLE_BYTES = 64;
    static constexpr const char* MAP = "Basic";

    // Refused requests are logged within `refusalLog`'s allowance (the server's one for all
    // refusals), so that a client cannot fill the disk with them.
    Lobby(ConnectionMap& connections, LogLimiter& refusalLog);
    void SetGameFactory(GameFactory factory) { m_GameFactory = std::move(factory); }
    // With characters given, the server's own bots (always ready, each with one of these
    // characters) take seats: one as soon as a room is made, and every free one once the people
    // seated are all ready, so a player can start without waiting for others. Without (the
    // default) seats wait for people.
    void SetBotFill(std::vector<std::string> characters) { m_BotCharacters = std::move(characters); }
    // A player whose line drops during a game keeps the seat this long (0: out at once).
    void SetSeatHold(std::chrono::seconds hold) { m_SeatHold = hold; }

    // Holds `userId`'s seat in `room`'s running game without a connection, for the hold time: the
    // game goes on without waiting for the player (its stand-in bot decides after the short
    // timeout), and the player takes the seat back by signing in and accepting the offer
    // ("rejoin"); a hold that runs out, or a "no", is a departure (out of the game, as by leaving).
    // A game brought back after a restart holds every seat so (with a hold time of 0 the seat is
    // given up at the next clock tick). False when the room runs no game or `userId` is no person
    // seated there.
    bool HoldSeat(Room& room, const std::string& userId);
    const SeatHolds& Holds() const { return m_Holds; }
    // After a sign-in: a player whose seat is held is offered the game back ("rejoin_offer").
    void SignedIn(Connection& connection);
    // "rejoin": the held seat taken back (the game follows as it stands) or given up.
    void Rejoin(Connection& connection, const Velmor::Protocol::RejoinRequest& request);

    // Each request comes from a signed-in connection.
    void EnterLobby(Connection& connection);
    void LeaveLobby(Connection& connection);
    void MakeRoom(Connection& connection, const Velmor::Protocol::MakeRoomRequest& request);
    void JoinRoom(Connection& connection, const Velmor::Protocol::JoinRoomRequest& request);
    void QuickJoin(Connection& connection);
    void ExitRoom(Connection& connection);
    void Ready(Connection& connection, const Velmor::Protocol::ReadyRequest& request);
    void StartGame(Connection& connection);
    // A game's request ("req_..." and "noti_..."), handed to the room's rules as it came.
    void GameRequest(Connection& connection, const Envelope& request);
    // The games' clock: each game names the times its waits run out (WakeRoomAt, from its room's
    // link); TickGames passes the clock to the games due by `now` and closes the games that it
    // ended; NextWake is the earliest time still asked for (none: no game waits). The listener
    // hears of a time earlier than every other asked for, so a clock can be set sooner.
    void WakeRoomAt(const Room& room, std::chrono::steady_clock::time_point when);
    void TickGames(std::chrono::steady_clock::time_point now);
    std::optional<std::chrono::steady_clock::time_point> NextWake();
    void SetWakeListener(std::function<void(std::chrono::steady_clock::time_point)> listener) {
        m_WakeListener = std::move(listener);
    }
    // Called each time a game has ended and its memory is freed.
    void SetGameEndListener(std::function<void()> listener) { m_GameEndListener = std::move(listener); }
    // Takes in the room of a game restored after a restart, playing, every seat held
    // (Room::HoldEverySeat), and its game made by `make` on the room's link. False (nothing taken)
    // when a room of that name is here already.
    bool AdoptGame(std::unique_ptr<Room> room, const GameFactory& make);
    // The connection is going away: out of the lobby and out of its room.
    void Disconnected(Connection& connection);

    const Room* FindRoom(const std::string& id) const;
    std::size_t RoomCount() const { return m_Rooms.size(); }
    std::size_t LobbyCount() const { return m_InLobby.size(); }

    // Used by the game link of a room.
    void SendToRoom(const Room& room, const boost::json::object& message, std::uint64_t except = 0);
    void SendToMember(const Room& room, const std::string& userId, const boost::json::object& message);

private:
    void SendToLobby(const boost::json::object& message);
    // The lobby hears that a listed room changed.
    void TellLobbyOfUpdate(const Room& room);
    void Join(Connection& connection, Room& room);
    void Leave(Connection& connection, bool answerLeaver);
    // The player's seat is freed: its game hears of the departure, the room of the leaver (or the
    // room goes when no person is left).
    void RemoveMember(Room& room, const std::string& userId);
    // A held seat given up (or run out): out of its game.
    void ForfeitHeldSeat(const std::string& userId);
    void TellRoomOfLeaver(const Room& room, const std::string& userId);
    void FinishGameIfEnded(Room& room);
    // Seats one of the server's bots, ready, in the room's first free seat and tells the room
    // and the lobby.
    void SeatBot(Room& room);
    // Readies the room's bots and seats new ones in all of its free seats.
    void FillWithBots(Room& room);
    void TellReady(const Room& room, const RoomMember& member);
    // A refused request: logged within the refusal allowance.
    void Drop(const Connection& connection, std::string_view cmd, std::string_view why);
    Room* RoomOf(Connection& connection);
    Room* FindRoom(const std::string& id);
    Connection* Find(std::uint64_t connectionId);

    ConnectionMap& m_Connections;
    LogLimiter& m_RefusalLog;
    std::set<std::uint64_t> m_InLobby;
    std::map<std::uint64_t, std::unique_ptr<Room>> m_Rooms;   // by number: the list order
    std::uint64_t m_NextRoom = 1;
    GameFactory m_GameFactory;
    std::vector<std::string> m_BotCharacters;
    std::uint64_t m_NextBot = 1;

    struct Wake {
        std::chrono::steady_clock::time_point when;
        std::uint64_t room;
        bool operator>(const Wake& other) const { return when > other.when; }
    };
    std::priority_queue<Wake, std::vector<Wake>, std::greater<>> m_Wakes;   // the earliest on top
    std::function<void(std::chrono::steady_clock::time_point)> m_WakeListener;
    std::function<void()> m_GameEndListener;
    // The hold itself (its time and the clock's wake), without telling the game.
    void HoldSeatFor(Room& room, const std::string& userId);
    SeatHolds m_Holds;
    std::chrono::seconds m_SeatHold{300};
};

}  // namespace VelmorServer
