/*
 * Joins the test and the client through one mutex-guarded State, shared by the FakeTransport and
 * the sockets it makes. Receive appends to the incoming queue, which Poll empties from the front;
 * Send appends to the list that the test reads back. MakeSocket raises a generation number and
 * gives it to the new socket, so an older socket that is still held reads as closed and cannot
 * disturb the new connection. Fail, FailSends and OpenOnConnect set fields that the socket
 * consults on its later calls.
 */
#include "support/FakeTransport.h"

#include <deque>
#include <mutex>

namespace VelmorTest {

struct FakeTransport::State {
    mutable std::mutex mutex;
    std::deque<std::string> incoming;
    std::vector<std::string> sent;
    std::string error;
    // MakeSocket does not reset this or openOnConnect, so both settings carry over to later
    // sockets; FailSends with an empty text turns the failure off.
    std::string sendError;
    std::string address;
    Engine::WebSocketState state = Engine::WebSocketState::Idle;
    bool openOnConnect = true;
    std::size_t socketsMade = 0;
    int connectCalls = 0;
    int generation = 0;  // which socket is the current one
};

namespace {

class FakeSocket final : public Engine::IWebSocket {
public:
    FakeSocket(std::shared_ptr<FakeTransport::State> state, int generation)
        : m_State(std::move(state)), m_Generation(generation) {}

    void Connect() override {
        std::lock_guard lock(m_State->mutex);
        if (!Current()) return;
        ++m_State->connectCalls;
        // Only an idle socket changes state. A Fail given before Connect therefore stays in force,
        // and a second Connect is counted but does nothing else.
        if (m_State->state == Engine::WebSocketState::Idle) {
            m_State->state = m_State->openOnConnect ? Engine::WebSocketState::Open : Engine::WebSocketState::Connecting;
        }
    }

    Engine::WebSocketState State() const override {
        std::lock_guard lock(m_State->mutex);
        return Current() ? m_State->state : Engine::WebSocketState::Closed;
    }

    bool Send(const std::string& text, std::string& error) override {
        std::lock_guard lock(m_State->mutex);
        if (!Current() || m_State->state == Engine::WebSocketState::Closed) {
            error = "WebSocket: connection closed";
            return false;
        }
        // Comes before the Failed check, so when both are set the FailSends text is the one
        // reported.
        if (!m_State->sendError.empty()) {
            error = m_State->sendError;
            return false;
        }
        if (m_State->state == Engine::WebSocketState::Failed) {
            error = m_State->error;
            return false;
        }
        // Idle and connecting sockets get here too: a send before the connection is open is
        // recorded and succeeds.
        m_State->sent.push_back(text);
        return true;
    }

    std::optional<std::string> Poll() override {
        std::lock_guard lock(m_State->mutex);
        // Looks at the queue and not at the state, so texts queued before a Fail or Close can
        // still be polled.
        if (!Current() || m_State->incoming.empty()) return std::nullopt;
        std::string text = std::move(m_State->incoming.front());
        m_State->incoming.pop_front();
        return text;
    }

    std::string LastError() const override {
        std::lock_guard lock(m_State->mutex);
        return Current() ? m_State->error : std::string();
    }

    void Close() override {
        std::lock_guard lock(m_State->mutex);
        if (Current()) m_State->state = Engine::WebSocketState::Closed;
    }

private:
    // Reads shared state without locking, so the caller must hold the mutex; locking here as well
    // would deadlock, since std::mutex is not recursive.
    bool Current() const { return m_Generation == m_State->generation; }

    std::shared_ptr<FakeTransport::State> m_State;
    int m_Generation;
};

}  // namespace

FakeTransport::FakeTransport() : m_State(std::make_shared<State>()) {}
FakeTransport::~FakeTransport() = default;

FakeTransport::Factory FakeTransport::MakeFactory() {
    // Captures this, so the factory must not be called once the FakeTransport is gone. Sockets
    // already made hold State themselves.
    return [this](const std::string& address) { return MakeSocket(address); };
}

std::unique_ptr<Engine::IWebSocket> FakeTransport::MakeSocket(const std::string& address) {
    std::lock_guard lock(m_State->mutex);
    ++m_State->socketsMade;
    ++m_State->generation;
    m_State->incoming.clear();
    m_State->error.clear();
    m_State->state = Engine::WebSocketState::Idle;
    m_State->address = address;
    return std::make_unique<FakeSocket>(m_State, m_State->generation);
}

void FakeTransport::Receive(std::string text) {
    std::lock_guard lock(m_State->mutex);
    // Call this after the socket is made, because MakeSocket clears the queue.
    m_State->incoming.push_back(std::move(text));
}

void FakeTransport::Fail(std::string error) {
    std::lock_guard lock(m_State->mutex);
    m_State->error = std::move(error);
    m_State->state = Engine::WebSocketState::Failed;
}

void FakeTransport::FailSends(std::string error) {
    std::lock_guard lock(m_State->mutex);
    m_State->sendError = std::move(error);
}

void FakeTransport::OpenOnConnect(bool open) {
    std::lock_guard lock(m_State->mutex);
    m_State->openOnConnect = open;
}

std::vector<std::string> FakeTransport::Sent() const {
    std::lock_guard lock(m_State->mutex);
    return m_State->sent;
}

std::string FakeTransport::LastSent() const {
    std::lock_guard lock(m_State->mutex);
    return m_State->sent.empty() ? std::string() : m_State->sent.back();
}

std::size_t FakeTransport::Pending() const {
    std::lock_guard lock(m_State->mutex);
    return m_State->incoming.size();
}

std::size_t FakeTransport::SocketsMade() const {
    std::lock_guard lock(m_State->mutex);
    return m_State->socketsMade;
}

int FakeTransport::ConnectCalls() const {
    std::lock_guard lock(m_State->mutex);
    return m_State->connectCalls;
}

bool FakeTransport::Closed() const {
    std::lock_guard lock(m_State->mutex);
    return m_State->state == Engine::WebSocketState::Closed;
}

std::string FakeTransport::Address() const {
    std::lock_guard lock(m_State->mutex);
    return m_State->address;
}

}  // namespace VelmorTest
