/*
 * Holds one JSON value and converts it only when asked, so each caller picks how strict to be. The
 * lenient and strict readings pass the held value to JsonRead, while Whole() and String() check
 * its JSON kind themselves and answer none on a mismatch.
 */
#include "protocol/AsSent.h"

#include <boost/json/string.hpp>

#include <charconv>

#include "core/JsonRead.h"

namespace Velmor::Protocol {

std::string AsSent::Text() const { return JsonRead::ReadString(&m_Value); }

std::int32_t AsSent::Int() const noexcept { return JsonRead::ReadInt(&m_Value); }

std::int64_t AsSent::Long() const noexcept { return JsonRead::ReadLong(&m_Value); }

std::int32_t AsSent::StrictInt(std::string_view name) const { return JsonRead::ReadStrictInt(&m_Value, name); }

std::int64_t AsSent::StrictLong(std::string_view name) const { return JsonRead::ReadStrictLong(&m_Value, name); }

std::optional<std::int64_t> AsSent::Whole() const noexcept {
    if (m_Value.is_int64()) return m_Value.get_int64();
    if (m_Value.is_uint64()) {
        const std::uint64_t v = m_Value.get_uint64();
        // Above INT64_MAX the cast below would turn the number negative.
        if (v > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(v);
    }
    if (!m_Value.is_string()) return std::nullopt;
    const boost::json::string& text = m_Value.get_string();
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars takes a leading minus but no plus, so "+7" is parsed from the 7.
    if (begin != end && *begin == '+') ++begin;
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (begin == end || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<std::string> AsSent::String() const {
    if (!m_Value.is_string()) return std::nullopt;
    return std::string(m_Value.get_string());
}

boost::json::value WriteWire(const AsSent& value, Style style) {
    const boost::json::value& held = value.m_Value;
    // Only numbers and flags become text here; null, strings, arrays and objects go out as held in
    // either style.
    if (style == Style::Request && (held.is_number() || held.is_bool())) return boost::json::string(value.Text());
    return held;
}

}  // namespace Velmor::Protocol
