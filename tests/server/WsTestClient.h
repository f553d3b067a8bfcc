#pragma once
// A TLS WebSocket client for the server's tests: verifies the server's certificate against the
// given CA file, reads on its own thread and queues every received message.
#include <boost/json/object.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace VelmorServerTest {

class WsTestClient {
public:
    static constexpr std::chrono::milliseconds WAIT{3000};

    // Connects and upgrades; throws when that fails.
    WsTestClient(std::uint16_t port, const std::filesystem::path& caFile);
    ~WsTestClient();
    WsTestClient(const WsTestClient&) = delete;
    WsTestClient& operator=(const WsTestClient&) = delete;

    // Each returns once the message is written: true, or false when the connection is closed
    // (by the server, before or during the write). Throws when a write takes more than 10 s.
    bool Send(const boost::json::object& message);
    bool SendText(std::string text);
    bool SendBinary(std::string bytes);

    // The next message, or none when nothing arrives in time.
    std::optional<boost::json::object> Next(std::chrono::milliseconds timeout = WAIT);
    // The next message, which must carry `cmd` (throws otherwise, with what came instead).
    boost::json::object Expect(std::string_view cmd, std::chrono::milliseconds timeout = WAIT);
    // Skips messages until one with `cmd` arrives (throws when none does).
    boost::json::object SkipTo(std::string_view cmd, std::chrono::milliseconds timeout = WAIT);
    // True when nothing arrives within `quiet`.
    bool Silent(std::chrono::milliseconds quiet = std::chrono::milliseconds(200));
    // True once the server has closed the connection (waits up to `timeout`).
    bool WaitClosed(std::chrono::milliseconds timeout = WAIT);

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

struct HttpAnswer {
    int status = 0;
    std::string body;
    std::string contentLength;   // the header's text, empty when absent
};

// One HTTPS request over a fresh connection; throws when the connection fails.
HttpAnswer HttpsRequest(std::uint16_t port, const std::filesystem::path& caFile, const std::string& target,
                        const std::string& method = "GET");

// The members `cmd`, `result` and `reason` of a message as text (for readable failures).
std::string Describe(const boost::json::object& message);

}  // namespace VelmorServerTest
