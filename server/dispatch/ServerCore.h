#pragma once
// The server's dispatcher, free of any network code: every connection's requests come in here as
// text, are checked, and go by one command table to their handler (sign-in and the store here,
// the lobby, rooms and games in `Lobby`); answers go back through the connection's link.
// Everything runs on one thread.
#include "server/account/AccountStore.h"
#include "server/core/AddressLimiter.h"
#include "server/core/LogLimiter.h"
#include "server/core/Envelope.h"
#include "server/core/ServerConfig.h"
#include "server/lobby/Lobby.h"
#include "server/session/Connection.h"
#include "server/store/StoreCatalog.h"
#include "server/store/StoreService.h"

#include "protocol/LobbyRequests.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace VelmorServer {

class ServerCore {
public:
    static constexpr std::size_t MAX_CREDENTIAL_BYTES = 128;
    static constexpr std::size_t MAX_NICKNAME_BYTES = 48;
    static constexpr std::size_t MAX_NICKNAME_CHARACTERS = 16;

    ServerCore(const ServerConfig& config, AccountStore& accounts, const StoreCatalog& catalog);

    // A WebSocket has been accepted: greets it with "connected".
    std::shared_ptr<Connection> Open(std::weak_ptr<IClientLink> link, std::string address);
    // One text message. Never throws: a bad request is answered or logged and dropped.
    void Receive(Connection& connection, std::string_view text);
    // A message the network front could not hand over (binary, too large): logged within the
    // refusal allowance and counted against the connection like an unreadable request.
    void Unreadable(Connection& connection, std::string_view why);
    // The connection has closed (or is being closed). Safe to call more than once.
    void Closed(Connection& connection);

    void SetGameFactory(GameFactory factory) { m_Lobby.SetGameFactory(std::move(factory)); }
    Lobby& GetLobby() { return m_Lobby; }
    std::size_t ConnectionCount() const { return m_Connections.size(); }

private:
    // One served command: its name, whether it needs a signed-in account, its handler.
    struct Command {
        std::string_view name;
        bool signedIn;
        std::function<void(ServerCore&, Connection&, const Envelope&)> handle;
    };
    static const std::vector<Command>& Commands();
    // The command of request R: the message read through R's struct and handed to `handle`.
    template <class R, class Handle>
    static Command Serve(bool signedIn, Handle handle);
    // A request of the store: the store's outcome for the request's product, answered by StoreAnswer.
    using StoreCall = StoreOutcome (StoreService::*)(Account&, const std::string&);
    template <class R>
    static Command ServeStore(StoreCall call, std::string R::*product);

    void Dispatch(Connection& connection, const Envelope& request);
    bool TakeSignInToken(Connection& connection, std::string_view cmd);
    void Login(Connection& connection, const Velmor::Protocol::LoginRequest& request);
    void SignUp(Connection& connection, const Velmor::Protocol::SignUpRequest& request);
    // The store's answer: the account as it now stands, or "error" with the refusal's reason.
    void StoreAnswer(Connection& connection, std::string_view cmd, const StoreOutcome& outcome);
    void Detach(Connection& connection);
    // A refused request: logged within the refusal allowance.
    void Drop(const Connection& connection, std::string_view what, std::string_view why);
    // A message that is not a request at all; too many of them end the connection.
    void BadMessage(Connection& connection, std::string_view what, std::string_view why);

    const ServerConfig& m_Config;
    AccountStore& m_Accounts;
    const StoreCatalog& m_Catalog;
    StoreService m_Store;
    ConnectionMap m_Connections;
    std::unordered_map<std::int64_t, std::uint64_t> m_SignedIn;   // account key -> connection
    AddressLimiter m_AddressLimiter;
    LogLimiter m_RefusalLog;
    Lobby m_Lobby;
    std::uint64_t m_NextConnection = 1;
};

// Credentials are never written to a log; this is what is written instead.
std::string MaskCredential(std::string_view credential);

}  // namespace VelmorServer
