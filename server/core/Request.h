#pragma once
// One received request: the parsed JSON object and its command, with lenient member reading
// (clients write every scalar as a JSON string; numbers are accepted too).
#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace VelmorServer {

class Request {
public:
    // Parses one text message. None (with `error` set to a short description that never quotes
    // the text) when it is not a JSON object with a text `cmd`.
    static std::optional<Request> Parse(std::string_view text, std::string& error);

    const std::string& Command() const { return m_Command; }
    const boost::json::object& Object() const { return m_Object; }

    // A text member (a number or flag gives its JSON text); none when missing or not a scalar.
    std::optional<std::string> Text(std::string_view name) const;
    // A member that is a JSON string, nothing else (names and titles: a number or a flag is no text).
    std::optional<std::string> String(std::string_view name) const;
    // A whole number written as decimal digits (optionally signed) or as a JSON integer.
    std::optional<std::int64_t> Integer(std::string_view name) const;

private:
    Request(boost::json::object object, std::string command);

    boost::json::object m_Object;
    std::string m_Command;
};

// A short, printable form of outside text for a log line (control bytes replaced, cut at `limit`).
std::string Printable(std::string_view text, std::size_t limit = 64);

}  // namespace VelmorServer
