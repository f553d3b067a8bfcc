#pragma once
// One connected client as the server's logic sees it: who signed in on it, where it is (lobby,
// room), and its sign-in allowance. Lives from the WebSocket accept to the close.
#include "server/account/Account.h"
#include "server/core/IClientLink.h"
#include "server/core/TokenBucket.h"

#include <boost/json/object.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace VelmorServer {

class Connection {
public:
    Connection(std::uint64_t id, std::string address, std::weak_ptr<IClientLink> link, TokenBucket signInBucket);

    std::uint64_t Id() const { return m_Id; }
    const std::string& Address() const { return m_Address; }

    void Send(const boost::json::object& message);
    // A message already serialised (a broadcast: serialised once for all its recipients).
    void SendShared(const SharedText& text);
    void Close();
    // Ends the connection at once.
    void Abort();

    // A message that could not be read as a request; true once there have been too many.
    bool CountBadMessage(std::size_t limit) { return ++m_BadMessages >= limit; }

    bool SignedIn() const { return m_Account.has_value(); }
    Account& GetAccount() { return *m_Account; }
    const Account& GetAccount() const { return *m_Account; }
    void SignIn(Account account) { m_Account = std::move(account); }
    // The account's public identifier, empty before sign-in.
    const std::string& UserId() const;

    bool InLobby() const { return m_InLobby; }
    void SetInLobby(bool inLobby) { m_InLobby = inLobby; }
    const std::string& RoomId() const { return m_RoomId; }
    void SetRoomId(std::string roomId) { m_RoomId = std::move(roomId); }

    TokenBucket& SignInBucket() { return m_SignInBucket; }
    bool Detached() const { return m_Detached; }
    void SetDetached() { m_Detached = true; }

private:
    std::uint64_t m_Id;
    std::string m_Address;
    std::weak_ptr<IClientLink> m_Link;
    TokenBucket m_SignInBucket;
    std::optional<Account> m_Account;
    bool m_InLobby = false;
    std::string m_RoomId;
    bool m_Detached = false;
    std::size_t m_BadMessages = 0;
};

using ConnectionMap = std::unordered_map<std::uint64_t, std::shared_ptr<Connection>>;

}  // namespace VelmorServer
