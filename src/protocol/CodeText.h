#pragma once
// A code of the vocabulary (a card, a print message, a refusal reason) as the server sends it,
// kept as its text: handlers tell "no code" (missing or empty) from a code, take its number
// leniently, or accept only a code the vocabulary knows.
#include <boost/json/value.hpp>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "core/EnumName.h"
#include "core/JsonRead.h"
#include "protocol/Wire.h"

namespace Velmor::Protocol {

template <class E>
struct CodeText {
    std::string text;         // the member's text; empty when missing, null or empty
    std::int32_t number = 0;  // its whole number, read leniently (0 when none)

    static CodeText Of(E code) {
        const auto n = static_cast<std::int32_t>(code);
        return CodeText{std::to_string(n), n};
    }
    bool Empty() const noexcept { return text.empty(); }
    // The code as read leniently: `whenEmpty` for no code, the text's number otherwise (unchecked).
    E Lenient(E whenEmpty) const noexcept { return Empty() ? whenEmpty : static_cast<E>(number); }
    // `whenEmpty` for no code; none unless the whole text is the number of a code the vocabulary knows.
    std::optional<E> Known(E whenEmpty) const noexcept {
        if (Empty()) return whenEmpty;
        std::int32_t value = 0;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (ec != std::errc() || ptr != end) return std::nullopt;
        const auto code = static_cast<E>(value);
        if (!IsDefined(code)) return std::nullopt;
        return code;
    }

    friend bool operator==(const CodeText&, const CodeText&) = default;
};

template <class E>
void ReadWire(const boost::json::value* node, CodeText<E>& out) {
    if (node == nullptr) return;
    out.text = JsonRead::ReadString(node);
    out.number = JsonRead::ReadInt(node);
}

// A number on the server's side, its text in a request; no code is the empty text.
template <class E>
boost::json::value WriteWire(const CodeText<E>& code, Style style) {
    if (code.Empty() || style == Style::Request) return boost::json::string(code.text);
    return code.number;
}

}  // namespace Velmor::Protocol
