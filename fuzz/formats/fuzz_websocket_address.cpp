// The game server's address from the command line: any text is read as a wss address or refused;
// an accepted one has a host, a port from 1 to 65535 and a target starting with '/'.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/net/WebSocketAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto address = Engine::WebSocketAddress::Parse(text, &error);
    if (!address) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (address->host.empty() || address->target.empty() || address->target[0] != '/') __builtin_trap();
    const int port = std::stoi(address->port);
    if (port < 1 || port > 65535) __builtin_trap();
    (void)address->HostHeader();
    return 0;
}
