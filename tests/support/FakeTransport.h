#pragma once
// A scripted stand-in for the WebSocket under the game's connection, for unit tests driven frame
// by frame. The test keeps the FakeTransport; the connection gets sockets made by Factory(). Texts
// given to Receive wait in a queue that the connection polls (one per frame); what the connection
// sends is recorded. The transport outlives the sockets it makes, so a test can still read what
// was sent after the connection destroyed its socket.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/IWebSocket.h"

namespace VelmorTest {

class FakeTransport {
public:
    using Factory = std::function<std::unique_ptr<Engine::IWebSocket>(const std::string& address)>;

    FakeTransport();
    ~FakeTransport();
    FakeTransport(const FakeTransport&) = delete;
    FakeTransport& operator=(const FakeTransport&) = delete;

    // Makes sockets bound to this transport (each new socket starts a fresh connection: the
    // queue, the error and the close flag are reset; the record of sent texts is kept).
    Factory MakeFactory();
    std::unique_ptr<Engine::IWebSocket> MakeSocket(const std::string& address);

    // ---- the server's side ----
    void Receive(std::string text);           // queued; the client's next Poll takes the oldest
    void Fail(std::string error);             // the socket reports this error from now on
    void FailSends(std::string error);        // every later Send fails with this error
    void OpenOnConnect(bool open);            // false: Connect leaves the socket connecting

    // ---- what the client did ----
    std::vector<std::string> Sent() const;
    std::string LastSent() const;             // empty when nothing was sent
    std::size_t Pending() const;              // received texts not polled yet
    std::size_t SocketsMade() const;
    int ConnectCalls() const;
    bool Closed() const;                      // the current socket's Close was called
    std::string Address() const;              // address of the last socket made

    struct State;

private:
    std::shared_ptr<State> m_State;
};

}  // namespace VelmorTest
