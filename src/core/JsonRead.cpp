/*
 * Turns JSON members into C++ values by way of their text: TextOf gives a view of it, NumberText
 * cleans it, and ParseWhole or DecimalOf accepts it only if it is a number to the last character.
 * Lookups return nullptr for what they can't find and the readers accept nullptr, so a broken path
 * ends in a lenient reader's default. The integer readers share WholeOf: the lenient ones turn its
 * nullopt into 0, the Try ones pass it on and the strict ones throw ParseError.
 */
#include "core/JsonRead.h"

#include "core/AsciiText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

namespace json = boost::json;

namespace Velmor {

namespace {

// Room for the shortest text of any double or 64-bit integer.
using TextBuffer = std::array<char, 32>;

// The member's text without copying: into the JSON string itself, or into buffer for numbers.
std::string_view TextOf(const json::value* node, TextBuffer& buffer) noexcept {
    // The view borrows from the node or from buffer, so both must outlive it; callers keep the
    // buffer as a local next to the view.
    if (node == nullptr) return {};
    switch (node->kind()) {
    case json::kind::string: {
        const json::string& s = node->get_string();
        return {s.data(), s.size()};
    }
    case json::kind::bool_: return node->get_bool() ? "true" : "false";
    case json::kind::int64: {
        auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), node->get_int64());
        return {buffer.data(), static_cast<std::size_t>(r.ptr - buffer.data())};
    }
    case json::kind::uint64: {
        auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), node->get_uint64());
        return {buffer.data(), static_cast<std::size_t>(r.ptr - buffer.data())};
    }
    // The shortest form drops an empty fraction: 5.0 becomes "5" and can be read as a whole
    // number, while 2.5 becomes "2.5" and cannot.
    case json::kind::double_: {
        auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), node->get_double());
        if (r.ec != std::errc()) return {};
        return {buffer.data(), static_cast<std::size_t>(r.ptr - buffer.data())};
    }
    default: return {};
    }
}

std::string_view Trim(std::string_view text) noexcept {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// The text of a number without surrounding spaces and without a leading plus sign (which
// std::from_chars does not take); empty when what is left could not be a number.
std::string_view NumberText(std::string_view text) noexcept {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would lose its plus sign and be accepted as -5.
        if (!text.empty() && text.front() == '-') return {};
    }
    return text;
}

// The whole number the text holds, when it holds nothing else and fits in N.
template <class N>
std::optional<N> ParseWhole(std::string_view text) noexcept {
    text = NumberText(text);
    N value{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses "12abc" and "12.0", where from_chars stops early with a valid 12; the
    // error code covers overflow, such as "3000000000" for 32 bits.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// A number given as a JSON integer needs no text round trip.
template <class N>
std::optional<N> WholeOf(const json::value* node) noexcept {
    if (node != nullptr && node->is_int64()) {
        const std::int64_t v = node->get_int64();
        // The range is checked before the cast, which would otherwise wrap: 3000000000 read as a
        // 32-bit number gives nullopt. For a 64-bit N this never refuses.
        if (v < std::numeric_limits<N>::min() || v > std::numeric_limits<N>::max()) return std::nullopt;
        return static_cast<N>(v);
    }
    TextBuffer buffer;
    return ParseWhole<N>(TextOf(node, buffer));
}

// The decimal number in the text (with a point); 0 when missing, not a number or not finite.
template <class F>
F DecimalOf(const json::value* node) noexcept {
    TextBuffer buffer;
    const std::string_view text = NumberText(TextOf(node, buffer));
    F value{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", hence the isfinite test. The decimal mark must be a
    // point: "1,5" stops at the comma and gives 0, not 1.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(value))
        return F{};
    return value;
}

// Words for error messages: null and an absent member both read "missing", while a scalar is
// quoted, so a bad "12x" shows up in the exception as it was received.
std::string Describe(const json::value* node) {
    TextBuffer buffer;
    if (node == nullptr || node->is_null()) return "missing";
    if (node->is_object()) return "an object";
    if (node->is_array()) return "an array";
    return "\"" + std::string(TextOf(node, buffer)) + "\"";
}

}  // namespace

const json::value* JsonRead::Find(const json::value* node, std::string_view key) noexcept {
    if (node == nullptr || !node->is_object()) return nullptr;
    return node->get_object().if_contains(key);
}

const json::value* JsonRead::FindIgnoreCase(const json::value* node, std::string_view key) noexcept {
    if (node == nullptr || !node->is_object()) return nullptr;
    return FindIgnoreCase(node->get_object(), key);
}

const json::value* JsonRead::FindIgnoreCase(const json::object& object, std::string_view key) noexcept {
    // An exact match wins wherever it stands: in {"ID":1,"id":2} the key "id" finds 2. Only when
    // there is none does the scan take the first member that differs in case alone.
    if (const json::value* exact = object.if_contains(key)) return exact;
    for (const auto& member : object)
        if (AsciiText::EqualsIgnoreCase(member.key(), key)) return &member.value();
    return nullptr;
}

const json::array* JsonRead::AsArray(const json::value* node) noexcept {
    return node != nullptr ? node->if_array() : nullptr;
}

const json::value* JsonRead::At(const json::value* node, std::size_t index) noexcept {
    const json::array* array = AsArray(node);
    return array != nullptr ? array->if_contains(index) : nullptr;
}

const json::object& JsonRead::RequireObject(const json::value* node, std::string_view what) {
    if (node == nullptr || !node->is_object())
        throw ParseError(std::string(what) + " is not a JSON object (" + Describe(node) + ")");
    // The reference points into the caller's JSON tree and is valid only as long as that tree is.
    return node->get_object();
}

std::string JsonRead::ReadString(const json::value* node) {
    TextBuffer buffer;
    return std::string(TextOf(node, buffer));
}

std::int32_t JsonRead::ReadInt(const json::value* node) noexcept {
    // A real 0 and an unreadable member look the same here; callers that must tell them apart use
    // TryReadInt.
    return WholeOf<std::int32_t>(node).value_or(0);
}

std::optional<std::int32_t> JsonRead::TryReadInt(const json::value* node) noexcept {
    return WholeOf<std::int32_t>(node);
}

std::int64_t JsonRead::ReadLong(const json::value* node) noexcept {
    return WholeOf<std::int64_t>(node).value_or(0);
}

std::optional<std::int64_t> JsonRead::TryReadLong(const json::value* node) noexcept {
    return WholeOf<std::int64_t>(node);
}

float JsonRead::ReadFloat(const json::value* node) noexcept {
    // Even a JSON double goes through its text here, so one too large for a float, such as 1e300,
    // gives 0 rather than infinity.
    return DecimalOf<float>(node);
}

double JsonRead::ReadDouble(const json::value* node) noexcept {
    // A JSON double is returned directly, without the text round trip; other kinds, such as an
    // integer or a string, go through DecimalOf.
    if (node != nullptr && node->is_double()) return std::isfinite(node->get_double()) ? node->get_double() : 0.0;
    return DecimalOf<double>(node);
}

bool JsonRead::ReadBool(const json::value* node) noexcept {
    if (node != nullptr && node->is_bool()) return node->get_bool();
    TextBuffer buffer;
    const std::string_view text = TextOf(node, buffer);
    // Only the word "false" and empty text are false. The number 0 has the text "0" and so reads
    // as true, and spaces are not trimmed, so " false" is true as well.
    if (AsciiText::EqualsIgnoreCase(text, "false")) return false;
    return !text.empty();
}

std::int32_t JsonRead::ReadStrictInt(const json::value* node, std::string_view name) {
    // Strict about the value, not about its JSON kind: the string "12" passes just as the number
    // 12 does, and a present 0 is returned without an error.
    if (auto v = WholeOf<std::int32_t>(node)) return *v;
    throw ParseError("member \"" + std::string(name) + "\" is not a 32-bit whole number (" + Describe(node) + ")");
}

std::int64_t JsonRead::ReadStrictLong(const json::value* node, std::string_view name) {
    if (auto v = WholeOf<std::int64_t>(node)) return *v;
    throw ParseError("member \"" + std::string(name) + "\" is not a 64-bit whole number (" + Describe(node) + ")");
}

std::array<std::int32_t, 2> JsonRead::ReadIntPair(const json::value* node) noexcept {
    // At gives nullptr past the end or for a non-array, so [3] reads as {3, 0} and a missing
    // member as {0, 0}; entries after the second are ignored.
    return {ReadInt(At(node, 0)), ReadInt(At(node, 1))};
}

std::vector<std::int32_t> JsonRead::ReadIntList(const json::value* node) {
    std::vector<std::int32_t> list;
    if (const json::array* array = AsArray(node)) {
        list.reserve(array->size());
        // An unreadable entry is kept as 0 instead of being skipped, so positions still match the
        // source array: [1,"x",3] gives 1, 0, 3.
        for (const json::value& entry : *array) list.push_back(ReadInt(&entry));
    }
    return list;
}

std::vector<std::string> JsonRead::ReadStringList(const json::value* node) {
    std::vector<std::string> list;
    if (const json::array* array = AsArray(node)) {
        list.reserve(array->size());
        // Here too each entry keeps its place: null, an object or a nested array becomes an empty
        // string.
        for (const json::value& entry : *array) list.push_back(ReadString(&entry));
    }
    return list;
}

}  // namespace Velmor
