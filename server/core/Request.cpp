/*
 * Turns one text message into a Request and reads its members by name. Parse is the only public
 * way to make one from text, so a Request starts with an object and a string command. The readers
 * return none for a missing or unsuitable member instead of throwing.
 */
#include "server/core/Request.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <charconv>

namespace VelmorServer {

Request::Request(boost::json::object object, std::string command)
    : m_Object(std::move(object)), m_Command(std::move(command)) {}

std::optional<Request> Request::Parse(std::string_view text, std::string& error) {
    boost::json::parse_options options;
    // Bounds nesting, so a message of many opening brackets fails as malformed JSON.
    options.max_depth = 16;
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
    auto& object = value.as_object();
    const auto* cmd = object.if_contains("cmd");
    if (cmd == nullptr || !cmd->is_string()) {
        error = "no text cmd";
        return std::nullopt;
    }
    // Copied before the object is moved, because cmd points into that object.
    std::string command(cmd->as_string());
    return Request(std::move(object), std::move(command));
}

std::optional<std::string> Request::Text(std::string_view name) const {
    const auto* member = m_Object.if_contains(name);
    if (member == nullptr) return std::nullopt;
    if (member->is_string()) return std::string(member->as_string());
    // The number 5 gives "5" and true gives "true"; null, arrays and objects give none.
    if (member->is_number() || member->is_bool()) return boost::json::serialize(*member);
    return std::nullopt;
}

std::optional<std::string> Request::String(std::string_view name) const {
    const auto* member = m_Object.if_contains(name);
    if (member == nullptr || !member->is_string()) return std::nullopt;
    return std::string(member->as_string());
}

std::optional<std::int64_t> Request::Integer(std::string_view name) const {
    const auto* member = m_Object.if_contains(name);
    if (member == nullptr) return std::nullopt;
    if (member->is_int64()) return member->as_int64();
    if (member->is_uint64()) {
        const auto v = member->as_uint64();
        // 9223372036854775808 is one past the signed range and would turn negative in the cast.
        if (v > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(v);
    }
    if (!member->is_string()) return std::nullopt;
    const auto& text = member->as_string();
    std::int64_t value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars accepts a minus sign but no plus, so the plus is skipped here.
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text must be used: "42" and "+7" pass, while "12a", "4.0", the empty text and
    // values outside 64 bits give none.
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

// The limit counts bytes before the dots are added: 70 bytes with limit 64 give 64 and "...", 67
// in all. Bytes from 0x80 up stay as they are, so UTF-8 text remains readable.
std::string Printable(std::string_view text, std::size_t limit) {
    std::string out;
    for (const char c : text.substr(0, limit)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    if (text.size() > limit) out += "...";
    return out;
}

}  // namespace VelmorServer
