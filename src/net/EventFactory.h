#pragma once
// Turns a received text into the record of its command (the `cmd` member). Recognised commands
// that yield no record ("getroomlist", "quickjoin"), unknown commands and texts without a command
// give no record.
#include <boost/json/value.hpp>

#include <memory>
#include <optional>
#include <string_view>

#include "net/GameEvent.h"

namespace Velmor {

class EventFactory final {
public:
    EventFactory() = delete;

    // Number of commands in the table (cases 0 to 38). Our own commands ("rejoin_offer",
    // "rejoin", "rejoin_done") are recognised beside it, without a case number.
    static constexpr int COMMAND_COUNT = 39;

    // The record for the text, or nullptr. Throws boost::system::system_error when the text is
    // not valid JSON.
    static std::unique_ptr<GameEvent> GetEvent(std::string_view recvString);
    // The record for an already parsed message, or nullptr.
    static std::unique_ptr<GameEvent> Build(boost::json::value packet);

    // The command's case number in the table, or nothing for a command not in it.
    static std::optional<int> CaseOf(std::string_view cmd);
};

}  // namespace Velmor
