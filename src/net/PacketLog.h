#pragma once
// What of a message may reach the log. A guest's user identifier is the code that signs it in, so
// the player's own identifier never reaches the log:
// - by position: the `id` of "login", "signup", "enterlobby" and "makeroom" (the requests that
//   name the player, and their answers), and the account's `id` inside the `user` of "login" and
//   "update_account_info" (a JSON text, or an object);
// - by value: once the signed-in identifier is known (SetOwnIdProvider), every occurrence of it in
//   any logged text, wherever a message carries it (room owners, player lists, turn owners, a text
//   that is not even JSON).
// Used for the "send: " and "Receive: " lines and by the records that log their whole message.
#include <boost/json/value.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Velmor {

class PacketLog final {
public:
    PacketLog() = delete;

    // The text to log for a message: `text` itself when nothing needs masking, otherwise the
    // message's compact JSON with the identifiers replaced by MASK.
    static std::string LogText(const boost::json::value& packet, std::string_view text);
    // The text to log for a text that could not be read as JSON: the own identifier masked.
    static std::string LogText(std::string_view text);

    // The signed-in player's identifier (the account manager's UserID); empty while unknown.
    // Identifiers shorter than MIN_MASKED_ID are not masked by value (a guest code has eleven
    // digits; masking a short text inside every line would garble the log). Cleared by a world
    // reset.
    static void SetOwnIdProvider(std::function<std::string()> provider);

    static constexpr std::string_view MASK = "***";
    static constexpr std::size_t MIN_MASKED_ID = 6;
};

}  // namespace Velmor
