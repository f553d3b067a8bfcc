/*
 * Keeps the rooms and the players in the lobby, answers their requests and drives the rooms'
 * games. Join and Rejoin take a connection out of m_InLobby and give it a RoomId; Leave clears
 * that. A game reaches its room through GameLink, where its end is merely flagged, so calls into a
 * game are followed by FinishGameIfEnded, which takes it down. Games ask for time through
 * WakeRoomAt, NextWake tells when the next tick is due and TickGames gives it. A line lost during
 * a game turns into a held seat, which ends by Rejoin, ForfeitHeldSeat, expiry or the end of the
 * game.
 */
#include "server/lobby/Lobby.h"

#include "server/core/Reply.h"

#include "core/PacketNames.h"
#include "engine/log/Log.h"

#include <boost/json/serialize.hpp>

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>

namespace VelmorServer {

using Velmor::PacketNames;
using Velmor::PacketReason;
using Velmor::RoomState;
namespace Protocol = Velmor::Protocol;

namespace {

// Control bytes and 0x7f are refused; an empty title passes. The cast matters where char is
// signed: a UTF-8 byte such as 0xC3 would be negative there and count as below 0x20.
bool PrintableTitle(const std::string& title) {
    for (const char c : title) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

// The whole text has to be one number that fits: "12" gives 12, while "12a", "-1", an empty text
// and an overflowing number give none.
std::optional<std::uint64_t> RoomNumber(const std::string& id) {
    std::uint64_t number = 0;
    const auto [ptr, ec] = std::from_chars(id.data(), id.data() + id.size(), number);
    if (ec != std::errc() || ptr != id.data() + id.size() || id.empty()) return std::nullopt;
    return number;
}

// The link a running game uses to reach its room.
class GameLink final : public IGameRoom {
public:
    // Keeps plain references, so the lobby and the room must outlive the link; the room itself
    // owns it as gameLink.
    GameLink(Lobby& lobby, Room& room) : m_Lobby(lobby), m_Room(room) {}
    const Room& GetRoom() const override { return m_Room; }
    void Broadcast(const boost::json::object& message) override { m_Lobby.SendToRoom(m_Room, message); }
    void SendTo(const std::string& userId, const boost::json::object& message) override {
        m_Lobby.SendToMember(m_Room, userId, message);
    }
    // Called from inside the game's own code, where destroying the game would pull the object from
    // under its running method. The flag defers that to FinishGameIfEnded.
    void EndGame() override { m_Room.gameEnding = true; }
    void WakeAt(std::chrono::steady_clock::time_point when) override { m_Lobby.WakeRoomAt(m_Room, when); }

private:
    Lobby& m_Lobby;
    Room& m_Room;
};

}  // namespace

Lobby::Lobby(ConnectionMap& connections, LogLimiter& refusalLog) : m_Connections(connections), m_RefusalLog(refusalLog) {}

void Lobby::Drop(const Connection& connection, std::string_view cmd, std::string_view why) {
    if (!m_RefusalLog.Admit()) return;   // checked first: a flood costs no line building
    Engine::Log::Warning("dropped " + std::string(cmd) + " from connection " + std::to_string(connection.Id()) + ": " +
                         std::string(why));
}

// Callers have to expect null: a held seat has 0 as its connectionId, and a line may have closed
// since the id was stored.
Connection* Lobby::Find(std::uint64_t connectionId) {
    auto it = m_Connections.find(connectionId);
    return it == m_Connections.end() ? nullptr : it->second.get();
}

Room* Lobby::FindRoom(const std::string& id) {
    const auto number = RoomNumber(id);
    if (!number) return nullptr;
    auto it = m_Rooms.find(*number);
    return it == m_Rooms.end() ? nullptr : it->second.get();
}

// The lookup changes nothing in the lobby, so casting the const away only saves a second copy of
// it.
const Room* Lobby::FindRoom(const std::string& id) const { return const_cast<Lobby*>(this)->FindRoom(id); }

Room* Lobby::RoomOf(Connection& connection) {
    return connection.RoomId().empty() ? nullptr : FindRoom(connection.RoomId());
}

void Lobby::SendToLobby(const boost::json::object& message) {
    if (m_InLobby.empty()) return;
    const auto text = std::make_shared<const std::string>(boost::json::serialize(message));
    for (const auto id : m_InLobby)
        if (auto* c = Find(id)) c->SendShared(text);
}

void Lobby::TellLobbyOfUpdate(const Room& room) {
    Protocol::UpdateRoomEvent updated;
    updated.roominfo = room.Summary();
    SendToLobby(Protocol::Write(updated));
}

// The text is built for the first recipient and then shared, so a room with nobody but the
// excepted connection costs no serialising.
void Lobby::SendToRoom(const Room& room, const boost::json::object& message, std::uint64_t except) {
    SharedText text;
    for (const auto* member : room.Members()) {
        if (member->connectionId == except) continue;
        if (!text) text = std::make_shared<const std::string>(boost::json::serialize(message));
        if (auto* c = Find(member->connectionId)) c->SendShared(text);
    }
}

void Lobby::SendToMember(const Room& room, const std::string& userId, const boost::json::object& message) {
    for (const auto* member : room.Members())
        if (member->userId == userId)
            if (auto* c = Find(member->connectionId)) c->Send(message);
}

void Lobby::EnterLobby(Connection& connection) {
    // A player who goes to the lobby instead of taking a held seat back gives it up.
    ForfeitHeldSeat(connection.UserId());
    // After a finished game the client is back at its menu while the room keeps its seat for
    // another game: going to the lobby from there leaves the room, as "exitroom" would.
    if (Room* room = RoomOf(connection); room != nullptr && !room->game) {
        const RoomMember* member = room->Find(connection.UserId());
        if (member != nullptr && member->afterGame) Leave(connection, false);
    }
    // Still in a room after the steps above, for instance with its game running: the player must
    // leave it first.
    if (!connection.RoomId().empty()) {
        connection.Send(Reply::Failure<Protocol::EnterLobbyAnswer>(PacketReason::EXIST_LOBBY_SESSION));
        return;
    }
    Protocol::EnterLobbyAnswer answer;
    // The list is made after the player's old seats are given up, so it shows the rooms as those
    // departures left them. Rooms with a running game are listed too.
    auto& rooms = answer.rooms.emplace();
    rooms.reserve(m_Rooms.size());
    for (const auto& [number, room] : m_Rooms) rooms.push_back(room->Summary());
    m_InLobby.insert(connection.Id());
    connection.SetInLobby(true);
    connection.Send(Protocol::Write(answer));
}

void Lobby::LeaveLobby(Connection& connection) {
    if (!connection.InLobby()) {
        connection.Send(Reply::Failure<Protocol::LeaveLobbyAnswer>(PacketReason::EMPTY_LOBBY_SESSION));
        return;
    }
    m_InLobby.erase(connection.Id());
    connection.SetInLobby(false);
    connection.Send(Protocol::Write(Protocol::LeaveLobbyAnswer{}));
}

// Nothing is created until every check has passed, so a refused request uses up no room number and
// leaves no empty room behind.
void Lobby::MakeRoom(Connection& connection, const Protocol::MakeRoomRequest& request) {
    const auto fail = [&](PacketReason reason, std::string_view why) {
        Drop(connection, PacketNames::MakeRoom, why);
        connection.Send(Reply::Failure<Protocol::MakeRoomAnswer>(reason));
    };
    if (!connection.InLobby()) return fail(PacketReason::EMPTY_LOBBY_SESSION, "not in the lobby");
    const auto buyin = request.buyin.Whole();
    if (!buyin || *buyin < 1 || *buyin > MAX_BUYIN) return fail(PacketReason::Unknown, "bad buyin");
    const auto maximum = request.maximumUser.Whole();
    if (!maximum || *maximum < Room::MIN_SEATS || *maximum > Room::MAX_SEATS) return fail(PacketReason::Unknown, "bad maximumUser");
    const std::string map = request.map.value_or(MAP);
    if (map != MAP) return fail(PacketReason::Unknown, "unknown map");
    // A title is text: a number or a flag is refused, not turned into its JSON spelling.
    if (request.title.Present() && !request.title.String()) return fail(PacketReason::Unknown, "title is not text");
    std::string title = request.title.String().value_or("");
    // The limit counts bytes, so a title in a script with several bytes per letter may hold fewer
    // letters.
    if (title.size() > MAX_TITLE_BYTES || !PrintableTitle(title)) return fail(PacketReason::Unknown, "bad title");
    const Account& account = connection.GetAccount();
    // A buyin equal to the player's marble is allowed: with 500, a room for 500 can be made and
    // one for 501 cannot.
    if (account.marble < *buyin) return fail(PacketReason::LackOfMarble, "buyin above the player's marble");
    if (title.empty()) title = account.nickname;

    const std::uint64_t number = m_NextRoom++;
    auto room = std::make_unique<Room>(std::to_string(number), title, *buyin, static_cast<int>(*maximum), map);
    // The map holds the room by pointer, so this reference stays good after the move. The room
    // must be in the map before Join, as the connection finds it there by its id from then on.
    Room& made = *room;
    m_Rooms.emplace(number, std::move(room));
    Join(connection, made);
}

void Lobby::JoinRoom(Connection& connection, const Protocol::JoinRoomRequest& request) {
    const auto fail = [&](PacketReason reason, std::string_view why) {
        Drop(connection, PacketNames::JoinRoom, why);
        connection.Send(Reply::Failure<Protocol::JoinRoomAnswer>(reason));
    };
    if (!connection.InLobby()) return fail(PacketReason::EMPTY_LOBBY_SESSION, "not in the lobby");
    Room* room = FindRoom(request.id);
    if (room == nullptr) return fail(PacketReason::NOT_EXIST_ROOM, "no such room");
    // The client gets the same reason as for a missing room; only the log tells the two apart.
    if (room->State() != RoomState::READY) return fail(PacketReason::NOT_EXIST_ROOM, "room is playing");
    if (room->Full()) return fail(PacketReason::Unknown, "room is full");
    if (connection.GetAccount().marble < room->Buyin())
        return fail(PacketReason::LackOfMarble, "buyin above the player's marble");
    Join(connection, *room);
}

// Takes the first room, in the order of m_Rooms, that waits for players, has a free seat and asks
// no more than the player's marble. When none fits, no room is made and the player is told so.
void Lobby::QuickJoin(Connection& connection) {
    if (!connection.InLobby()) {
        Drop(connection, PacketNames::QuickJoin, "not in the lobby");
        connection.Send(Reply::Failure<Protocol::JoinRoomAnswer>(PacketReason::EMPTY_LOBBY_SESSION));
        return;
    }
    for (auto& [number, room] : m_Rooms) {
        if (room->State() == RoomState::READY && !room->Full() && room->Buyin() <= connection.GetAccount().marble) {
            Join(connection, *room);
            return;
        }
    }
    connection.Send(Reply::Failure<Protocol::JoinRoomAnswer>(PacketReason::NOT_EXIST_ROOM));
}

void Lobby::Join(Connection& connection, Room& room) {
    const Account& account = connection.GetAccount();
    RoomMember member;
    member.connectionId = connection.Id();
    member.userId = account.id;
    member.nickname = account.nickname;
    member.charId = account.main_character;
    member.charLevel = account.MainCharacterLevel();
    member.marble = account.marble;
    // Read before seating, because afterwards the room has at least this player. An empty room is
    // taken as one just made, which decides the answer and the events below.
    const bool made = room.Current() == 0;
    // The result is used unchecked: a caller must have made sure of a free seat, as JoinRoom and
    // QuickJoin do with Full() and MakeRoom by bringing a new room.
    const int seat = *room.Seat(std::move(member));

    // Out of the lobby before anything is announced, so the player does not get the lobby's event
    // about its own move.
    m_InLobby.erase(connection.Id());
    connection.SetInLobby(false);
    connection.SetRoomId(room.Id());

    Protocol::SeatAnswer answer;
    answer.postion = seat;
    answer.roominfo = room.Info(account.id);
    // The answer goes out before a bot sits down, so the client knows its room when the bot's
    // enter event arrives.
    if (made) connection.Send(Protocol::Write(Protocol::MakeRoomAnswer{std::move(answer)}));
    else connection.Send(Protocol::Write(Protocol::JoinRoomAnswer{std::move(answer)}));
    if (made) {
        Protocol::CreateRoomEvent created;
        created.roominfo = room.Summary();
        SendToLobby(Protocol::Write(created));
        Engine::Log::Info("room " + room.Id() + " made by " + account.id);
        // The ready room offers its ready button only once someone else is in: with bot fill on,
        // a bot sits down at once, and the other free seats wait for people until all are ready.
        if (!m_BotCharacters.empty() && !room.Full()) SeatBot(room);
        return;
    }
    Protocol::EnterRoomEvent entered;
    entered.roominfo = room.Info(account.id);
    // The new player is left out: its answer already holds the room.
    SendToRoom(room, Protocol::Write(entered), connection.Id());
    TellLobbyOfUpdate(room);
}

void Lobby::ExitRoom(Connection& connection) {
    if (RoomOf(connection) == nullptr) {
        Drop(connection, PacketNames::ExitRoom, "not in a room");
        connection.Send(Reply::Failure<Protocol::ExitRoomAnswer>(PacketReason::NOT_EXIST_ROOM));
        return;
    }
    Leave(connection, true);
}

// The id is cleared before the member is removed, since that can delete the room and the
// connection would be left pointing at nothing. Only a request to exit is answered; a lost line or
// a move to the lobby is not.
void Lobby::Leave(Connection& connection, bool answerLeaver) {
    Room* room = RoomOf(connection);
    connection.SetRoomId({});
    if (room == nullptr) return;
    if (answerLeaver) connection.Send(Protocol::Write(Protocol::ExitRoomAnswer{}));
    RemoveMember(*room, connection.UserId());
}

// The room may be gone when this returns, so callers must not touch their reference again without
// looking it up. The member is taken out before the game hears of it, so the messages of that step
// no longer go to the leaver.
void Lobby::RemoveMember(Room& room, const std::string& userId) {
    room.Remove(userId);
    if (room.game) {
        room.game->OnPlayerLeft(userId);
        FinishGameIfEnded(room);
    }
    // A room of bots alone has nobody to play for: it goes, and its game with it.
    if (room.Humans() == 0) {
        Protocol::DeleteRoomEvent deleted;
        deleted.id = room.Id();
        Engine::Log::Info("room " + room.Id() + " deleted: everybody left");
        // This destroys the room along with its game, hence the id copied above. It always parses:
        // MakeRoom makes ids from numbers and AdoptGame turns others away.
        m_Rooms.erase(*RoomNumber(deleted.id));
        SendToLobby(Protocol::Write(deleted));
        return;
    }
    TellRoomOfLeaver(room, userId);
    TellLobbyOfUpdate(room);
}

void Lobby::TellRoomOfLeaver(const Room& room, const std::string& userId) {
    Protocol::LeaveRoomEvent left;
    left.userid = userId;
    left.owner = room.Owner();
    SendToRoom(room, Protocol::Write(left));
}

// --- seats held for a dropped line ------------------------------------------------------------------

void Lobby::HoldSeatFor(Room& room, const std::string& userId) {
    // The hold and the wake share one time, so the tick of that wake finds the hold expired.
    const auto until = SeatHolds::Clock::now() + m_SeatHold;
    m_Holds.Add(userId, room.Id(), until);
    WakeRoomAt(room, until);   // the clock comes back when the hold runs out
    Engine::Log::Info("room " + room.Id() + ": the seat of " + userId + " is held for " + std::to_string(m_SeatHold.count()) + " s");
}

// Returns false with nothing changed when there is no game, no such member, or the member is a
// bot. The hold is recorded before the game is told: should that end the game, FinishGameIfEnded
// finds the hold and frees the seat.
bool Lobby::HoldSeat(Room& room, const std::string& userId) {
    RoomMember* member = room.Find(userId);
    if (!room.game || member == nullptr || member->bot) return false;
    member->connectionId = 0;
    HoldSeatFor(room, userId);
    room.game->OnPlayerAway(userId);
    FinishGameIfEnded(room);
    return true;
}

void Lobby::ForfeitHeldSeat(const std::string& userId) {
    const auto hold = m_Holds.Find(userId);
    if (!hold) return;
    // Removed before the member is, because a departure that ends the game would otherwise find
    // the hold in TakeRoom and announce the same leaver twice.
    m_Holds.Remove(userId);
    Engine::Log::Info("room " + hold->roomId + ": the held seat of " + userId + " is given up");
    if (Room* room = FindRoom(hold->roomId); room != nullptr && room->Find(userId) != nullptr) RemoveMember(*room, userId);
}

// Makes the offer and nothing more: the seat stays held, and its time keeps running, until the
// player answers through Rejoin or goes to the lobby.
void Lobby::SignedIn(Connection& connection) {
    const auto hold = m_Holds.Find(connection.UserId());
    const Room* room = hold ? FindRoom(hold->roomId) : nullptr;
    if (room == nullptr) return;
    Protocol::RejoinOffer offer;
    offer.room = room->Id();
    offer.title = room->Title();
    // The cast cuts fractions, so 29.9 s left is offered as 29. A hold already past its time but
    // not yet collected by a tick gives 0 instead of a negative number.
    offer.seconds = std::max<std::int64_t>(
        0, std::chrono::duration_cast<std::chrono::seconds>(hold->until - SeatHolds::Clock::now()).count());
    connection.Send(Protocol::Write(offer));
}

void Lobby::Rejoin(Connection& connection, const Protocol::RejoinRequest& request) {
    const std::string userId = connection.UserId();
    const auto hold = m_Holds.Find(userId);
    Room* room = hold ? FindRoom(hold->roomId) : nullptr;
    const auto fail = [&](PacketReason reason, std::string_view why) {
        Drop(connection, Protocol::RejoinNames::Rejoin, why);
        connection.Send(Reply::Failure<Protocol::RejoinAnswer>(reason));
    };
    if (room == nullptr || !room->game) return fail(PacketReason::NOT_EXIST_ROOM, "no seat is held for this player");
    if (!request.accept || (*request.accept != 0 && *request.accept != 1)) return fail(PacketReason::Unknown, "accept is neither 0 nor 1");
    if (RoomOf(connection) != nullptr) return fail(PacketReason::EXIST_LOBBY_SESSION, "already in a room");
    Protocol::RejoinAnswer answer;
    answer.accept = *request.accept;
    answer.room = room->Id();
    // Declining answers first and then gives the seat up, which may delete the room; neither the
    // room nor its pointer is used after that.
    if (*request.accept == 0) {
        connection.Send(Protocol::Write(answer));
        ForfeitHeldSeat(userId);
        return;
    }
    // With the hold left in place, TickGames would remove the player at its expiry although the
    // line is back.
    m_Holds.Remove(userId);
    // From here on the messages of the room and of the game reach the new connection.
    room->Find(userId)->connectionId = connection.Id();
    m_InLobby.erase(connection.Id());
    connection.SetInLobby(false);
    connection.SetRoomId(room->Id());
    Engine::Log::Info("room " + room->Id() + ": " + userId + " takes the held seat back");
    connection.Send(Protocol::Write(answer));
    // The room with its players, as joining it tells, then the game's start: a client rebuilds its
    // table and board the way it does for a new game, and reports its loading as then.
    Protocol::SeatAnswer seated;
    seated.postion = room->Find(userId)->seat;
    seated.roominfo = room->Info(userId);
    connection.Send(Protocol::Write(Protocol::JoinRoomAnswer{std::move(seated)}));
    connection.Send(Protocol::Write(Protocol::EnterGameEvent{}));
    // The game is told last, once the client has its room and the start event. RulesGame then
    // stays quiet towards the player's requests until the loading notice arrives.
    room->game->OnPlayerRejoined(userId);
    FinishGameIfEnded(*room);
}

void Lobby::Ready(Connection& connection, const Protocol::ReadyRequest& request) {
    Room* room = RoomOf(connection);
    if (room == nullptr) {
        Drop(connection, PacketNames::ReqReady, "not in a room");
        connection.Send(Reply::Error(PacketReason::NOT_EXIST_ROOM));
        return;
    }
    if (room->State() != RoomState::READY) return Drop(connection, PacketNames::ReqReady, "the game is running");
    const std::string& state = request.state;
    if (state != "set" && state != "init") return Drop(connection, PacketNames::ReqReady, "state is neither set nor init");
    RoomMember* member = room->Find(connection.UserId());
    member->ready = state == "set";
    TellReady(*room, *member);
    if (!m_BotCharacters.empty()) {
        bool everyoneReady = true;
        // Bots do not hold the others up: one whose flag is off is made ready in FillWithBots. A
        // single ready person is therefore enough to have the free seats filled.
        for (const auto* m : room->Members()) everyoneReady = everyoneReady && (m->ready || m->bot);
        if (everyoneReady) FillWithBots(*room);
    }
    if (!room->AllReady()) {
        room->readyAllSent = false;
        return;
    }
    // The event goes out once each time the room becomes all ready; the flag is cleared above as
    // soon as somebody is not.
    if (!room->readyAllSent) {
        room->readyAllSent = true;
        SendToRoom(*room, Protocol::Write(Protocol::ReadyAllEvent{}));
    }
}

// Needs a free seat and at least one bot character, since the remainder below would otherwise
// divide by zero. Both callers check this beforehand.
void Lobby::SeatBot(Room& room) {
    const std::uint64_t number = m_NextBot++;
    RoomMember member;
    // Not an account's identifier (those are 16 hex digits), so no player can be mistaken for it.
    member.userId = "bot-" + std::to_string(number);
    member.nickname = "Bot" + std::to_string(room.Current() + 1);
    // The characters are handed out in rotation: with 3 of them, bots 4, 5 and 6 get numbers 1, 2
    // and 0.
    member.charId = m_BotCharacters[number % m_BotCharacters.size()];
    member.marble = room.Buyin();
    member.bot = true;
    // Copied because the member is moved into the room on the next line; the seated bot is then
    // looked up by this id.
    const std::string id = member.userId;
    room.Seat(std::move(member));
    RoomMember& bot = *room.Find(id);
    bot.ready = true;
    Protocol::EnterRoomEvent entered;
    entered.roominfo = room.Info(id);
    SendToRoom(room, Protocol::Write(entered));
    TellReady(room, bot);
    Engine::Log::Info("room " + room.Id() + ": bot " + id + " takes seat " + std::to_string(bot.seat));
    TellLobbyOfUpdate(room);
}

void Lobby::TellReady(const Room& room, const RoomMember& member) {
    Protocol::ReadyNotice notice;
    notice.id = member.userId;
    notice.state = member.ready ? "set" : "init";
    SendToRoom(room, Protocol::Write(notice));
}

void Lobby::FillWithBots(Room& room) {
    for (const auto* m : room.Members()) {
        if (!m->bot || m->ready) continue;
        // Members() gives read-only access, so the flag is set through Find.
        room.Find(m->userId)->ready = true;
        TellReady(room, *m);
    }
    while (!room.Full()) SeatBot(room);
}

void Lobby::StartGame(Connection& connection) {
    Room* room = RoomOf(connection);
    if (room == nullptr) {
        Drop(connection, PacketNames::StartGame, "not in a room");
        connection.Send(Reply::Error(PacketReason::NOT_EXIST_ROOM));
        return;
    }
    if (room->Owner() != connection.UserId()) return Drop(connection, PacketNames::StartGame, "not the room's owner");
    if (room->State() != RoomState::READY) return Drop(connection, PacketNames::StartGame, "the game is running");
    if (!room->AllReady()) return Drop(connection, PacketNames::StartGame, "not every seat is filled and ready");

    room->SetState(RoomState::PLAYING);
    for (const RoomMember* member : room->Members())
        if (RoomMember* m = room->Find(member->userId)) m->afterGame = false;
    // Sent before the game is made, because a RulesGame may send its first messages from its
    // constructor and the clients have to be entering the game by then.
    SendToRoom(*room, Protocol::Write(Protocol::EnterGameEvent{}));
    TellLobbyOfUpdate(*room);
    Engine::Log::Info("room " + room->Id() + " starts its game");
    if (m_GameFactory) {
        // The link has to exist before the game, which keeps a reference to it.
        room->gameLink = std::make_unique<GameLink>(*this, *room);
        room->game = m_GameFactory(*room->gameLink);
        // An end flagged while the game was being made takes effect here, now that room->game is
        // set.
        FinishGameIfEnded(*room);
    } else {
        Engine::Log::Warning("room " + room->Id() + ": no game module is installed; in-game requests are dropped");
    }
}

void Lobby::GameRequest(Connection& connection, const Envelope& request) {
    Room* room = RoomOf(connection);
    // A playing room can be without a game when no factory is installed, so the state alone is not
    // enough.
    if (room == nullptr || room->State() != RoomState::PLAYING || !room->game)
        return Drop(connection, request.Command(), "no game is running for this player");
    room->game->OnRequest(connection.UserId(), request.Command(), request.Object());
    FinishGameIfEnded(*room);
}

// Refuses an id that is not a number or is already taken, and the room passed in is then
// destroyed. On success the room is playing and every person in it has a held seat.
bool Lobby::AdoptGame(std::unique_ptr<Room> room, const GameFactory& make) {
    const auto number = RoomNumber(room->Id());
    if (!number || m_Rooms.contains(*number)) return false;
    // Keeps new rooms clear of adopted ones: with 5 next, adopting room 17 makes 18 next, and
    // adopting room 3 after that changes nothing.
    m_NextRoom = std::max(m_NextRoom, *number + 1);
    room->SetState(RoomState::PLAYING);
    room->HoldEverySeat();
    Room& adopted = *room;
    m_Rooms.emplace(*number, std::move(room));
    adopted.gameLink = std::make_unique<GameLink>(*this, adopted);
    adopted.game = make(*adopted.gameLink);
    // Nobody is connected yet: every person's seat is held until they sign in again (offered back
    // at sign-in), and the game does not wait for them meanwhile.
    for (const RoomMember* member : adopted.Members())
        if (!member->bot) HoldSeat(adopted, member->userId);
    FinishGameIfEnded(adopted);
    return true;
}

// Wakes add up and are not withdrawn, so a room can have several and its game must cope with early
// ticks. The listener hears only of a new earliest time: with 10 s on top, a wake at 12 s is just
// queued and one at 8 s is passed on.
void Lobby::WakeRoomAt(const Room& room, std::chrono::steady_clock::time_point when) {
    const auto number = RoomNumber(room.Id());
    if (!number) return;
    const bool earliest = m_Wakes.empty() || when < m_Wakes.top().when;
    m_Wakes.push({when, *number});
    if (earliest && m_WakeListener) m_WakeListener(when);
}

void Lobby::TickGames(std::chrono::steady_clock::time_point now) {
    // The rooms due now are taken first: what their ticks arm waits for the next round.
    std::vector<std::uint64_t> due;
    // Expired holds come before the ticks, so a game hears of the departure before its own timeout
    // is looked at.
    for (const auto& [userId, roomId] : m_Holds.TakeExpired(now)) {
        Engine::Log::Info("room " + roomId + ": the hold on the seat of " + userId + " ran out");
        Room* room = FindRoom(roomId);
        if (room == nullptr || room->Find(userId) == nullptr) continue;
        RemoveMember(*room, userId);
        // RemoveMember may have deleted the room, so only its id is used here. Adding the number
        // lets the last loop delete the room if a game that ends leaves no people in it.
        if (const auto number = RoomNumber(roomId)) due.push_back(*number);
    }
    while (!m_Wakes.empty() && m_Wakes.top().when <= now) {
        due.push_back(m_Wakes.top().room);
        m_Wakes.pop();
    }
    for (const std::uint64_t number : due) {
        // Looked up afresh for each number: a room may be in the list twice, and the removals
        // above may have erased it.
        const auto it = m_Rooms.find(number);
        if (it == m_Rooms.end() || !it->second->game) continue;
        Room& room = *it->second;
        room.game->OnTick(now);
        FinishGameIfEnded(room);
    }
    // A game that ended here with only held seats of people left leaves its room empty (only the
    // rooms this tick touched: the others are as they were).
    for (const std::uint64_t number : due) {
        const auto it = m_Rooms.find(number);
        // Rooms with a game or with people stay. A room erased earlier in this loop is simply not
        // found when its number comes again.
        if (it == m_Rooms.end() || it->second->game || it->second->Humans() > 0) continue;
        Protocol::DeleteRoomEvent deleted;
        deleted.id = it->second->Id();
        Engine::Log::Info("room " + deleted.id + " deleted: everybody left");
        SendToLobby(Protocol::Write(deleted));
        m_Rooms.erase(it);
    }
}

// Only the top is tested, so stale wakes further down stay until they come up. Dropping them loses
// no held seat, because the holds of a room end with its game. None means there is nothing to wait
// for.
std::optional<std::chrono::steady_clock::time_point> Lobby::NextWake() {
    // Wakes of rooms whose game is gone are dropped here rather than ticked.
    while (!m_Wakes.empty()) {
        const auto it = m_Rooms.find(m_Wakes.top().room);
        if (it != m_Rooms.end() && it->second->game) return m_Wakes.top().when;
        m_Wakes.pop();
    }
    return std::nullopt;
}

// Does nothing unless the game has flagged its end, so it can follow every call into a game. It
// destroys the game and must therefore run after that call has returned, not from within it.
void Lobby::FinishGameIfEnded(Room& room) {
    if (!room.gameEnding) return;
    room.gameEnding = false;
    // The game goes before the link, as it holds a reference to it.
    room.game.reset();
    room.gameLink.reset();
    if (m_GameEndListener) m_GameEndListener();
    room.SetState(RoomState::READY);
    room.ResetReady();
    // The mark lets EnterLobby take a player back at the menu out of the room; StartGame clears it
    // when another game begins.
    for (const RoomMember* member : room.Members())
        if (RoomMember* m = room.Find(member->userId)) m->afterGame = true;
    // The seats held for players without a line go with the game.
    for (const auto& userId : m_Holds.TakeRoom(room.Id())) {
        room.Remove(userId);
        TellRoomOfLeaver(room, userId);
    }
    Engine::Log::Info("room " + room.Id() + ": game over, the room waits for players again");
    if (room.Humans() == 0) return;   // deleted right after: the lobby hears of that instead
    TellLobbyOfUpdate(room);
}

void Lobby::Disconnected(Connection& connection) {
    m_InLobby.erase(connection.Id());
    connection.SetInLobby(false);
    // A lost line during a game keeps the seat for a while; outside a game the player leaves.
    if (Room* room = RoomOf(connection); room != nullptr && room->game && m_SeatHold.count() > 0) {
        const std::string userId = connection.UserId();
        connection.SetRoomId({});
        if (HoldSeat(*room, userId)) return;
        // HoldSeat has changed nothing when it returns false, so the id is put back for Leave to
        // find the room by.
        connection.SetRoomId(room->Id());
    }
    Leave(connection, false);
}

}  // namespace VelmorServer
