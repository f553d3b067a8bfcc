#include "engine/net/WebSocketAddress.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

namespace Engine {
namespace {

std::optional<WebSocketAddress> Reject(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

bool IsIpLiteral(const std::string& host) {
    unsigned char buffer[16];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

}  // namespace

std::optional<WebSocketAddress> WebSocketAddress::Parse(const std::string& address, std::string* error) {
    const std::string scheme = "wss://";
    // Only the scheme is compared without regard to case. An address shorter than the scheme fails
    // the comparison too, so the substr after it cannot start past the end.
    std::string lower = address.substr(0, scheme.size());
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower != scheme) return Reject(error, "not a wss:// address: " + address);

    std::string rest = address.substr(scheme.size());
    size_t authorityEnd = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, authorityEnd);
    WebSocketAddress result;
    if (authorityEnd != std::string::npos) {
        result.target = rest.substr(authorityEnd);
        size_t fragment = result.target.find('#');
        if (fragment != std::string::npos) result.target.erase(fragment);
        if (result.target.empty() || result.target[0] != '/') result.target = "/" + result.target;
    }
    if (authority.find('@') != std::string::npos) return Reject(error, "user information in address: " + address);

    std::string portText;
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        if (close == std::string::npos) return Reject(error, "unclosed IPv6 bracket: " + address);
        result.host = authority.substr(1, close - 1);
        std::string after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return Reject(error, "bad port: " + address);
            portText = after.substr(1);
        }
        if (!IsIpLiteral(result.host) || result.host.find(':') == std::string::npos) {
            return Reject(error, "bad IPv6 address: " + address);
        }
    } else {
        size_t colon = authority.find(':');
        result.host = authority.substr(0, colon);
        if (colon != std::string::npos) portText = authority.substr(colon + 1);
        if (colon != std::string::npos && portText.find(':') != std::string::npos) {
            return Reject(error, "IPv6 address without brackets: " + address);
        }
    }
    if (result.host.empty()) return Reject(error, "no host in address: " + address);
    // back() needs a non-empty authority, which the host check above ensures. A bare trailing
    // colon, as in "host:", enters here with no port text and is rejected.
    if (!portText.empty() || authority.back() == ':') {
        // The limit of five digits keeps stoi within int: 99999 at most.
        bool digits = !portText.empty() && portText.size() <= 5 &&
                      std::all_of(portText.begin(), portText.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
        if (!digits || std::stoi(portText) < 1 || std::stoi(portText) > 65535) return Reject(error, "bad port: " + address);
        result.port = portText;
    }
    result.hostIsIp = IsIpLiteral(result.host);
    return result;
}

std::string WebSocketAddress::HostHeader() const {
    bool v6 = host.find(':') != std::string::npos;
    return (v6 ? "[" + host + "]" : host) + ":" + port;
}

}  // namespace Engine
