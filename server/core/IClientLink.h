#pragma once
// The network side of one client connection, as the server's logic sees it: queue a text
// message, or close the connection once what was queued has been sent. A message sent to many
// connections is serialised once and shared by every queue it waits in.
#include <memory>
#include <string>

namespace VelmorServer {

using SharedText = std::shared_ptr<const std::string>;

class IClientLink {
public:
    virtual ~IClientLink() = default;
    virtual void SendShared(SharedText text) = 0;
    virtual void Close() = 0;
    // The logic found the connection misbehaving (too many messages it could not read): end it
    // at once, without waiting for what is queued.
    virtual void Abort() = 0;

    void SendText(std::string text) { SendShared(std::make_shared<const std::string>(std::move(text))); }
};

}  // namespace VelmorServer
