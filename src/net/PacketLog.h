#pragma once
// What of a message may reach the log. A guest's user identifier is the code that signs it in, so
// the identifier is masked wherever a message carries the player's own: the `id` of "login",
// "signup" and "enterlobby", and the account's `id` inside the `user` text of "login" and
// "update_account_info". Used for the "Receive: " lines (and fit for the "send: " lines).
#include <boost/json/value.hpp>

#include <string>
#include <string_view>

namespace Velmor {

class PacketLog final {
public:
    PacketLog() = delete;

    // The text to log for a message: `text` itself when nothing needs masking, otherwise the
    // message's compact JSON with the identifiers replaced by MASK.
    static std::string LogText(const boost::json::value& packet, std::string_view text);

    static constexpr std::string_view MASK = "***";
};

}  // namespace Velmor
