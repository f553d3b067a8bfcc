#pragma once
// The parts of a `wss://host[:port][/path][?query]` address, as the WebSocket client and the
// command line read it. IPv6 hosts are written in brackets: `wss://[::1]:8081/`.
#include <optional>
#include <string>

namespace Engine {

struct WebSocketAddress {
    std::string host;           // without brackets
    std::string port = "443";
    std::string target = "/";   // path and query, always starting with '/'
    bool hostIsIp = false;      // an IPv4 or IPv6 literal: no SNI, checked against IP names

    // Nothing (and the reason in `error`) when the text is not a well-formed wss address.
    static std::optional<WebSocketAddress> Parse(const std::string& address, std::string* error = nullptr);

    // "host:port" as sent in the Host header (IPv6 in brackets).
    std::string HostHeader() const;
};

}  // namespace Engine
