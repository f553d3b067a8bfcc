/*
 * Carries a connection from its greeting to its removal. Open registers it, Receive parses each
 * text into an Envelope, and Dispatch finds the handler by command name and checks sign-in before
 * running it. Login ties an account to one connection at a time through m_SignedIn; Detach undoes
 * that entry and the one in m_Connections, so code that ends a connection has to go through it.
 * Refusals are logged by Drop under one shared allowance, and BadMessage also counts them towards
 * closing the connection. No state is locked, so calls must stay on one thread.
 */
#include "server/dispatch/ServerCore.h"

#include "server/core/Printable.h"
#include "server/core/Reply.h"

#include "core/PacketNames.h"
#include "engine/log/Log.h"
#include "protocol/LobbyEvents.h"

#include <algorithm>
#include <exception>

namespace VelmorServer {

using Velmor::PacketNames;
using Velmor::PacketReason;
namespace Protocol = Velmor::Protocol;

namespace {

std::string Tag(const Connection& connection) {
    return "connection " + std::to_string(connection.Id()) + " (" + connection.Address() + ")";
}

// Accepts 1 to 128 bytes of printable ASCII without the space. The range test holds whether char
// is signed or not: a byte from 0x80 up is either negative, so below '!', or above '~'. SignUp
// uses it for the platform name too.
bool ValidCredential(const std::string& credential) {
    if (credential.empty() || credential.size() > ServerCore::MAX_CREDENTIAL_BYTES) return false;
    for (const char c : credential)
        if (c < '!' || c > '~') return false;
    return true;
}

// Both limits apply: 16 characters of three bytes each make 48 bytes and pass, while 16 of four
// bytes make 64 and fail on size. Spaces and control characters are refused, so a nickname cannot
// contain a blank.
bool ValidNickname(const std::string& nickname) {
    if (nickname.empty() || nickname.size() > ServerCore::MAX_NICKNAME_BYTES) return false;
    std::size_t characters = 0;
    for (const char c : nickname) {
        // Without the cast, a signed char would make the bytes of non-ASCII letters negative, and
        // the test against 0x20 would refuse them.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
        if ((u & 0xc0) != 0x80) ++characters;   // count UTF-8 lead bytes
    }
    return characters <= ServerCore::MAX_NICKNAME_CHARACTERS;
}

// substr stops at the end of text, so a text shorter than the prefix compares unequal instead of
// throwing.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::string MaskCredential(std::string_view credential) {
    return "<credential of " + std::to_string(credential.size()) + " characters>";
}

// Members are built in the order the class declares them. m_Connections and m_RefusalLog stand
// before m_Lobby there, so they exist when they are handed to it; keep that order. config,
// accounts and catalog are kept as references and must outlive this object.
ServerCore::ServerCore(const ServerConfig& config, AccountStore& accounts, const StoreCatalog& catalog)
    : m_Config(config),
      m_Accounts(accounts),
      m_Catalog(catalog),
      m_Store(catalog, accounts, config.freeGems),
      m_AddressLimiter(config.signInPerAddressBurst, config.signInPerAddressRate),
      m_RefusalLog(config.refusalLogBurst, config.refusalLogRate),
      m_Lobby(m_Connections, m_RefusalLog) {
    if (config.fillBots) m_Lobby.SetBotFill(catalog.StartCharacters());
    m_Lobby.SetSeatHold(config.seatHold);
}

std::shared_ptr<Connection> ServerCore::Open(std::weak_ptr<IClientLink> link, std::string address) {
    // Ids count up from 1 and are not reused, so an id left in m_SignedIn can never come to mean a
    // later connection. The link is held weakly: the core does not keep the network side alive.
    auto connection = std::make_shared<Connection>(
        m_NextConnection++, std::move(address), std::move(link),
        TokenBucket(m_Config.signInPerConnectionBurst, m_Config.signInPerConnectionRate));
    m_Connections.emplace(connection->Id(), connection);
    connection->Send(Protocol::Write(Protocol::ConnectedEvent{}));
    return connection;
}

void ServerCore::Receive(Connection& connection, std::string_view text) {
    // Messages can still arrive after Detach. They are ignored, since the lobby has already been
    // told that this connection is gone.
    if (connection.Detached()) return;
    std::string error;
    const auto request = Envelope::Parse(text, error);
    // The log gets the size and not the text, which may hold a credential.
    if (!request) return BadMessage(connection, "a message of " + std::to_string(text.size()) + " bytes", error);
    try {
        Dispatch(connection, *request);
    } catch (const std::exception& e) {
        // A request that throws ends here, so it does not disturb the other connections. It is not
        // counted as a bad message, and no answer is sent from this point.
        Engine::Log::Error("request " + Printable(request->Command()) + " from " + Tag(connection) +
                           " failed: " + e.what());
    }
}

// R supplies both the command's name and the struct its body is read into, so a handler works on
// typed fields and not on the envelope. The name is kept as a view, so R::CMD must live as long as
// the table.
template <class R, class Handle>
ServerCore::Command ServerCore::Serve(bool signedIn, Handle handle) {
    return {R::CMD, signedIn,
            [handle](ServerCore& s, Connection& c, const Envelope& e) { handle(s, c, Protocol::Read<R>(e.Body())); }};
}

// The two member pointers choose the StoreService method to call and the field of R that holds its
// argument: product_id for a purchase, char_id for a change of main character. signedIn is fixed
// to true because the handler uses GetAccount, which needs the check made in Dispatch.
template <class R>
ServerCore::Command ServerCore::ServeStore(StoreCall call, std::string R::*product) {
    return Serve<R>(true, [call, product](ServerCore& s, Connection& c, const R& r) {
        // The store works on the connection's own account and finishes before StoreAnswer starts,
        // so the answer shows the account after the change.
        s.StoreAnswer(c, R::CMD, (s.m_Store.*call)(c.GetAccount(), r.*product));
    });
}

const std::vector<ServerCore::Command>& ServerCore::Commands() {
    // Every command the server serves, once: whether it needs a signed-in account, and its handler.
    using namespace Protocol;
    // Built once, on the first call. The handlers get the ServerCore as a parameter and do not
    // capture one, so the same table serves any instance.
    static const std::vector<Command> commands = {
        Serve<LoginRequest>(false, [](ServerCore& s, Connection& c, const auto& r) { s.Login(c, r); }),
        Serve<SignUpRequest>(false, [](ServerCore& s, Connection& c, const auto& r) { s.SignUp(c, r); }),
        Serve<GetRoomListRequest>(false,
                                  [](ServerCore& s, Connection& c, const auto&) {
                                      // Listed although it is not served, so that a client asking
                                      // for it is not counted as sending unknown commands.
                                      s.Drop(c, PacketNames::GetRoomList, "not served: the room list comes with enterlobby");
                                  }),
        Serve<EnterLobbyRequest>(true, [](ServerCore& s, Connection& c, const auto&) { s.m_Lobby.EnterLobby(c); }),
        Serve<LeaveLobbyRequest>(true, [](ServerCore& s, Connection& c, const auto&) { s.m_Lobby.LeaveLobby(c); }),
        Serve<MakeRoomRequest>(true, [](ServerCore& s, Connection& c, const auto& r) { s.m_Lobby.MakeRoom(c, r); }),
        Serve<JoinRoomRequest>(true, [](ServerCore& s, Connection& c, const auto& r) { s.m_Lobby.JoinRoom(c, r); }),
        Serve<QuickJoinRequest>(true, [](ServerCore& s, Connection& c, const auto&) { s.m_Lobby.QuickJoin(c); }),
        Serve<ExitRoomRequest>(true, [](ServerCore& s, Connection& c, const auto&) { s.m_Lobby.ExitRoom(c); }),
        Serve<ReadyRequest>(true, [](ServerCore& s, Connection& c, const auto& r) { s.m_Lobby.Ready(c, r); }),
        Serve<StartGameRequest>(true, [](ServerCore& s, Connection& c, const auto&) { s.m_Lobby.StartGame(c); }),
        Serve<RejoinRequest>(true, [](ServerCore& s, Connection& c, const auto& r) { s.m_Lobby.Rejoin(c, r); }),
        ServeStore<BuyCoinRequest>(&StoreService::BuyCoin, &BuyCoinRequest::product_id),
        ServeStore<BuyGemRequest>(&StoreService::BuyGem, &BuyGemRequest::product_id),
        ServeStore<BuyCharacterRequest>(&StoreService::BuyCharacter, &BuyCharacterRequest::product_id),
        ServeStore<ChangeMainCharacterRequest>(&StoreService::ChangeMainCharacter, &ChangeMainCharacterRequest::char_id),
        Serve<ServerLogRequest>(true,
                                [](ServerCore&, Connection& c, const auto& r) {
                                    Engine::Log::Info("client " + c.UserId() + " says: " + Printable(r.msg, 200));
                                }),
    };
    return commands;
}

void ServerCore::Dispatch(Connection& connection, const Envelope& request) {
    const std::string& cmd = request.Command();
    const auto& commands = Commands();
    const auto found = std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return c.name == cmd; });
    // The game's requests and notices go to the player's room whatever their name.
    const bool gameRequest = StartsWith(cmd, "req_") || StartsWith(cmd, "noti_");
    // Unknown names are turned away before the sign-in check, so they count as bad messages even
    // on a connection that has not signed in.
    if (found == commands.end() && !gameRequest) return BadMessage(connection, cmd, "unknown command");
    // A game request outside the table always needs an account. Testing for the end first also
    // keeps found from being dereferenced when there is no entry.
    if ((found == commands.end() || found->signedIn) && !connection.SignedIn()) {
        Drop(connection, cmd, "not signed in");
        connection.Send(Reply::Error(PacketReason::NOT_EXIST_ACCOUNT));
        return;
    }
    // The table goes first: an entry whose name began with "req_" would run its own handler and
    // not reach GameRequest.
    if (found != commands.end()) return found->handle(*this, connection, request);
    m_Lobby.GameRequest(connection, request);
}

// The connection's own bucket is asked first, so attempts it refuses do not use up the allowance
// shared by other connections from the same address. In the other direction, a refusal by address
// has already cost the connection a token. Either refusal is only logged; the client gets no
// answer.
bool ServerCore::TakeSignInToken(Connection& connection, std::string_view cmd) {
    // One connection alone, and all connections of one address together, are each bounded.
    if (!connection.SignInBucket().Take()) {
        Drop(connection, cmd, "too many sign-in attempts on this connection");
        return false;
    }
    if (!m_AddressLimiter.Take(connection.Address())) {
        Drop(connection, cmd, "too many sign-in attempts from this address");
        return false;
    }
    return true;
}

// The checks run from cheap to costly: a malformed identifier or a repeated login spends no token,
// and the account store is asked only once a token has been taken. An unknown account gets its own
// answer type, LoginBlockedAnswer.
void ServerCore::Login(Connection& connection, const Protocol::LoginRequest& request) {
    const std::string& credential = request.id;
    if (!ValidCredential(credential)) {
        // Answered, so a client that sent a bad code is not left waiting for nothing.
        Drop(connection, PacketNames::Login, "bad user identifier");
        connection.Send(Reply::Failure<Protocol::LoginAnswer>(PacketReason::Unknown));
        return;
    }
    if (connection.SignedIn()) return Drop(connection, PacketNames::Login, "already signed in");
    if (!TakeSignInToken(connection, PacketNames::Login)) return;

    auto account = m_Accounts.FindByCredential(credential);
    if (!account) {
        Engine::Log::Info("login: no account for " + MaskCredential(credential) + " on " + Tag(connection));
        connection.Send(Reply::Failure<Protocol::LoginBlockedAnswer>(PacketReason::NOT_EXIST_ACCOUNT));
        return;
    }
    // An account has one connection at a time, and the newer one wins. Detach may erase the entry
    // that it points to, so it must not be used after this block.
    if (auto it = m_SignedIn.find(account->key); it != m_SignedIn.end()) {
        if (auto older = m_Connections.find(it->second); older != m_Connections.end()) {
            const auto previous = older->second;   // keep it alive while it is detached
            Engine::Log::Warning("login: account " + account->id + " signed in again; closing " +
                                 Tag(*previous));
            // The notice goes out before the link is closed. Detaching here and not waiting for
            // Closed lets the lobby release the player before the new connection is announced
            // below; the later Closed finds the connection detached and does nothing.
            previous->Send(Reply::Error(PacketReason::DUPLICATE_LOGIN));
            previous->Close();
            Detach(*previous);
        }
    }
    m_Accounts.MarkLogin(*account);
    m_SignedIn[account->key] = connection.Id();
    // The account is moved into the connection, so the uses of account must stay above this line;
    // from here on it is read through the connection.
    connection.SignIn(std::move(*account));
    Engine::Log::Info("login: account " + connection.UserId() + " signed in on " + Tag(connection));
    Protocol::LoginAnswer answer;
    answer.user = connection.GetAccount().ToJsonText();
    connection.Send(Protocol::Write(answer));
    // Comes after the login answer, so whatever the lobby sends to this connection follows it.
    m_Lobby.SignedIn(connection);
}

// Creates the account but does not sign the connection in; the client still has to send a login.
// As in Login, a malformed identifier costs no token, but a bad nickname, character or platform is
// found only after one has been spent.
void ServerCore::SignUp(Connection& connection, const Protocol::SignUpRequest& request) {
    const std::string& credential = request.id;
    if (!ValidCredential(credential)) {
        Drop(connection, PacketNames::Signup, "bad user identifier");
        connection.Send(Reply::Failure<Protocol::SignUpAnswer>(PacketReason::Unknown));
        return;
    }
    if (connection.SignedIn()) return Drop(connection, PacketNames::Signup, "already signed in");
    if (!TakeSignInToken(connection, PacketNames::Signup)) return;

    // Logs and answers in one step, so a refusal that goes through it leaves no client waiting.
    const auto fail = [&](PacketReason reason, std::string_view why) {
        Drop(connection, PacketNames::Signup, why);
        connection.Send(Reply::Failure<Protocol::SignUpAnswer>(reason));
    };
    const std::string& nickname = request.nickname;
    if (!ValidNickname(nickname)) return fail(PacketReason::Unknown, "bad nickname");
    const std::string& charId = request.charid;
    if (!m_Catalog.IsStartCharacter(charId)) return fail(PacketReason::NOT_HAVE_CHARACTER, "not a starting character");
    // A missing platform becomes "unknown", while an empty one is refused, because ValidCredential
    // does not accept an empty text. The limit of 16 bytes applies ahead of that function's 128.
    const std::string platform = request.platform.value_or("unknown");
    if (platform.size() > 16 || !ValidCredential(platform)) return fail(PacketReason::Unknown, "bad platform");

    AccountStore::CreateResult created;
    try {
        // Whether the nickname and the credential are free is learned from the result of Create,
        // not from a lookup before it.
        created = m_Accounts.Create(credential, nickname, platform, charId, m_Catalog.Start());
    } catch (const std::exception& e) {
        // The store could not write (disk full, database locked): the client is told, not left waiting.
        Engine::Log::Error("signup for " + MaskCredential(credential) + " on " + Tag(connection) + " failed: " + e.what());
        connection.Send(Reply::Failure<Protocol::SignUpAnswer>(PacketReason::Unknown));
        return;
    }
    switch (created) {
        case AccountStore::CreateResult::NicknameTaken:
            return fail(PacketReason::EXIST_NICKNAME, "nickname taken");
        case AccountStore::CreateResult::CredentialTaken:
            return fail(PacketReason::Unknown, "an account exists for this identifier");
        case AccountStore::CreateResult::Created:
            break;
    }
    Engine::Log::Info("signup: new account for " + MaskCredential(credential) + " on " + Tag(connection));
    connection.Send(Protocol::Write(Protocol::SignUpAnswer{}));
}

void ServerCore::StoreAnswer(Connection& connection, std::string_view cmd, const StoreOutcome& outcome) {
    if (!outcome.ok) {
        Drop(connection, cmd, Printable(outcome.note, 160));
        connection.Send(Reply::Error(outcome.reason));
        return;
    }
    const Account& account = connection.GetAccount();
    Engine::Log::Info("store: account " + account.id + " " + Printable(outcome.note, 160));
    Protocol::UpdateAccountInfoEvent answer;
    answer.user = account.ToJsonText();
    connection.Send(Protocol::Write(answer));
}

// The caller must hold its own reference to the connection, as Login does for the older one: the
// erase at the end may release the last one held here.
void ServerCore::Detach(Connection& connection) {
    if (connection.Detached()) return;
    // Set before the lobby is told, so a call that comes back here for the same connection returns
    // at once.
    connection.SetDetached();
    m_Lobby.Disconnected(connection);
    if (connection.SignedIn()) {
        auto it = m_SignedIn.find(connection.GetAccount().key);
        // The id is compared so that a connection removes only its own entry. If the account has
        // since signed in on another connection, the entry belongs to that one and stays.
        if (it != m_SignedIn.end() && it->second == connection.Id()) m_SignedIn.erase(it);
    }
    m_Connections.erase(connection.Id());
}

void ServerCore::Closed(Connection& connection) { Detach(connection); }

void ServerCore::Unreadable(Connection& connection, std::string_view why) {
    if (connection.Detached()) return;
    BadMessage(connection, "a message", why);
}

// Only logs; a caller that wants the client to know sends the answer itself. The lobby is handed
// the same limiter, so its refusals draw on this allowance too.
void ServerCore::Drop(const Connection& connection, std::string_view what, std::string_view why) {
    if (!m_RefusalLog.Admit()) return;   // checked first: a flood costs no line building
    Engine::Log::Warning("dropped " + Printable(what) + " from " + Tag(connection) + ": " + std::string(why));
}

// The connection stays open as long as CountBadMessage returns false. After the last message
// allowed it is aborted and detached at once, so callers return without touching it again.
void ServerCore::BadMessage(Connection& connection, std::string_view what, std::string_view why) {
    Drop(connection, what, why);
    if (!connection.CountBadMessage(m_Config.maxBadMessages)) return;
    // Asks for a second place in the log allowance, so in a flood the connection may be closed
    // without this line appearing.
    if (m_RefusalLog.Admit())
        Engine::Log::Warning("closing " + Tag(connection) + ": " + std::to_string(m_Config.maxBadMessages) +
                             " messages that are not requests");
    connection.Abort();
    Detach(connection);
}

}  // namespace VelmorServer
