/*
 * Turns one text message into a command and its JSON body, or into a reason for refusing it. The
 * checks run from syntax to object to `cmd`, and the first that fails ends the parse.
 */
#include "server/core/Envelope.h"

#include <boost/json/parse.hpp>

namespace VelmorServer {

Envelope::Envelope(boost::json::value body, std::string command) : m_Body(std::move(body)), m_Command(std::move(command)) {}

std::optional<Envelope> Envelope::Parse(std::string_view text, std::string& error) {
    boost::json::parse_options options;
    options.max_depth = MAX_DEPTH;
    boost::system::error_code ec;
    boost::json::value value = boost::json::parse(text, ec, {}, options);
    if (ec) {
        error = "malformed JSON (" + ec.message() + ")";
        return std::nullopt;
    }
    if (!value.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    const auto* cmd = value.get_object().if_contains("cmd");
    if (cmd == nullptr || !cmd->is_string()) {
        error = "no text cmd";
        return std::nullopt;
    }
    // Copied out before the move below, because `cmd` points into `value`.
    std::string command(cmd->get_string());
    return Envelope(std::move(value), std::move(command));
}

}  // namespace VelmorServer
