#pragma once
// The TLS WebSocket client: connects to a `wss://host:port/path` address on a worker thread of its
// own, verifies the server's certificate and host name, writes queued text frames in order and
// queues received text frames for the main thread. Beast and OpenSSL stay inside the .cpp.
#include "engine/net/IWebSocket.h"
#include "engine/net/WebSocketAddress.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace Engine {

struct WebSocketOptions {
    // PEM file of the certificate authority (or the server's own self-signed certificate) to
    // trust. Empty: the system's trust store.
    std::string caFile;
    // Bounds on TCP connect + TLS handshake together, and on the WebSocket handshake.
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds handshakeTimeout{10000};
    // Largest received message accepted; a bigger one ends the connection with an error.
    std::size_t maxMessageBytes = 16u * 1024u * 1024u;
    // Received messages waiting for Poll, by count and by bytes. The game takes one per frame; a
    // server that sends far faster would have the client fall hours behind and grow without end,
    // so past either bound the waiting messages are dropped and the connection fails.
    std::size_t maxQueuedMessages = 4096;
    std::size_t maxQueuedBytes = 64u * 1024u * 1024u;
};

class WebSocketClient final : public IWebSocket {
public:
    explicit WebSocketClient(std::string address, WebSocketOptions options = {});
    ~WebSocketClient() override;  // closes and joins the worker thread
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    void Connect() override;
    WebSocketState State() const override;
    bool Send(const std::string& text, std::string& error) override;
    std::optional<std::string> Poll() override;
    std::string LastError() const override;
    void Close() override;

    const std::string& Address() const { return m_Address; }

private:
    struct Impl;
    std::string m_Address;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace Engine
