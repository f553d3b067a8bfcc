#pragma once
// The network side of one client connection, as the server's logic sees it: queue a text
// message, or close the connection once what was queued has been sent.
#include <string>

namespace VelmorServer {

class IClientLink {
public:
    virtual ~IClientLink() = default;
    virtual void SendText(std::string text) = 0;
    virtual void Close() = 0;
};

}  // namespace VelmorServer
