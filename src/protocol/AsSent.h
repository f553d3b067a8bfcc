#pragma once
// A member kept as it was sent, for the few members whose readers each read them their own way:
// a room's stake is text to the lobby list, a whole number that must be there to the answers of
// "makeroom" and "joinroom", and a lenient number to "enterroom"; the client writes a request's
// stake and seats as the texts it was given, which the server takes only in the strict form
// Whole() names; a title must be a JSON string when it is there at all.
//
// Read from any JSON value (a missing member leaves it as it is: null in a fresh read); written as
// held, every scalar as text in the request style.
#include <boost/json/value.hpp>

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/Wire.h"

namespace Velmor::Protocol {

class AsSent {
public:
    AsSent() = default;
    explicit AsSent(std::string text) : m_Value(boost::json::string(text)) {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    explicit AsSent(I number) : m_Value(static_cast<std::int64_t>(number)) {}

    const boost::json::value& Value() const noexcept { return m_Value; }
    // Neither missing nor null.
    bool Present() const noexcept { return !m_Value.is_null(); }

    // The lenient readings of every received message (JsonRead): the text, or the whole number
    // in it (0 when there is none).
    std::string Text() const;
    std::int32_t Int() const noexcept;
    std::int64_t Long() const noexcept;
    // A whole number that must be there: throws ParseError naming the member otherwise.
    std::int32_t StrictInt(std::string_view name) const;
    std::int64_t StrictLong(std::string_view name) const;

    // The server's reading of a request's number: a JSON integer, or a JSON string of decimal
    // digits with an optional sign and nothing else (no spaces, no fraction); none otherwise.
    std::optional<std::int64_t> Whole() const noexcept;
    // The text when it came as a JSON string; none for anything else (a number is no title).
    std::optional<std::string> String() const;

    friend void ReadWire(const boost::json::value* node, AsSent& out) {
        if (node != nullptr) out.m_Value = *node;
    }
    friend boost::json::value WriteWire(const AsSent& value, Style style);

private:
    boost::json::value m_Value;
};

}  // namespace Velmor::Protocol
