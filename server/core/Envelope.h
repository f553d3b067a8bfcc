#pragma once
// One received text frame as the dispatcher takes it: the command and the JSON object it came in.
// Its members are read through the request's struct (src/protocol); a game's requests go to the
// rules as the object.
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace VelmorServer {

class Envelope {
public:
    // JSON nested deeper than this is refused before it is built.
    static constexpr std::size_t MAX_DEPTH = 16;

    // Parses one text message. None (with `error` set to a short description that never quotes
    // the text) when it is not a JSON object with a text `cmd`.
    static std::optional<Envelope> Parse(std::string_view text, std::string& error);

    const std::string& Command() const { return m_Command; }
    // The whole message, an object (for Protocol::Read).
    const boost::json::value& Body() const { return m_Body; }
    const boost::json::object& Object() const { return m_Body.get_object(); }

private:
    Envelope(boost::json::value body, std::string command);

    boost::json::value m_Body;
    std::string m_Command;
};

}  // namespace VelmorServer
