#pragma once
// What the game's connection needs of a WebSocket: an asynchronous connect, one text frame per
// send, the oldest received text on demand, the last error as text, and a close. The TLS client
// (WebSocketClient) implements it; unit tests put a scripted fake transport in its place.
#include <optional>
#include <string>

namespace Engine {

enum class WebSocketState {
    Idle,        // made, Connect not called yet
    Connecting,  // resolving, connecting, TLS and WebSocket handshakes
    Open,        // frames flow both ways
    Failed,      // an error ended the connection; LastError says why
    Closed,      // Close was called
};

class IWebSocket {
public:
    virtual ~IWebSocket() = default;

    // Starts connecting and returns at once; the outcome shows in State and LastError.
    virtual void Connect() = 0;
    virtual WebSocketState State() const = 0;

    // Queues one text frame; frames go out in the order they were queued (those queued while
    // connecting go out once the connection is open). Returns false, with the reason in `error`,
    // when the connection has failed or is closed.
    virtual bool Send(const std::string& text, std::string& error) = 0;

    // The oldest received text frame not taken yet, or nothing when none is waiting.
    virtual std::optional<std::string> Poll() = 0;

    // Why the connection failed; empty while there is no error.
    virtual std::string LastError() const = 0;

    // Ends the connection (a WebSocket close when it is open). Safe to call more than once.
    virtual void Close() = 0;
};

}  // namespace Engine
