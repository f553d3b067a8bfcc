#pragma once
// Reading received JSON the lenient way every server message is read: a scalar may arrive as a
// string, a number or a flag and is read through its text; a missing member (or null) reads as
// the empty text, 0 or false; an integer whose text is not a whole number reads as 0. Only the
// few members read strictly make a record's parse fail (ReadStrictInt/ReadStrictLong).
//
// Every lookup takes and returns a pointer: nullptr is "missing", so paths chain without checks:
//     ReadLong(Find(Find(&packet, "assets"), "marble"))
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Velmor {

// A record's members could not be read; the record logs it and keeps what it read before.
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonRead final {
public:
    JsonRead() = delete;

    // The member of an object, or nullptr when node is missing, not an object or lacks it.
    static const boost::json::value* Find(const boost::json::value* node, std::string_view key) noexcept;
    // Several members of one object in one pass over it: entry i is Find(node, keys[i]).
    template <std::size_t N>
    static std::array<const boost::json::value*, N> FindAll(const boost::json::value* node,
                                                             const std::array<std::string_view, N>& keys) noexcept;
    // The same over an object already in hand (nullptr: none).
    template <std::size_t N>
    static std::array<const boost::json::value*, N> FindAll(const boost::json::object* object,
                                                             const std::array<std::string_view, N>& keys) noexcept;
    // As Find, matching the member name in any ASCII letter case (records read "by name").
    static const boost::json::value* FindIgnoreCase(const boost::json::value* node, std::string_view key) noexcept;
    static const boost::json::value* FindIgnoreCase(const boost::json::object& object, std::string_view key) noexcept;
    // The array, or nullptr when node is missing or not an array.
    static const boost::json::array* AsArray(const boost::json::value* node) noexcept;
    // The entry of an array, or nullptr when node is not an array or is too short.
    static const boost::json::value* At(const boost::json::value* node, std::size_t index) noexcept;
    // True when the member exists and is not null.
    static bool IsPresent(const boost::json::value* node) noexcept { return node != nullptr && !node->is_null(); }
    // The object itself; throws ParseError when it is not one (a record or an entry that must be
    // an object to be read at all).
    static const boost::json::object& RequireObject(const boost::json::value* node, std::string_view what);

    // The member's text: a string as is, a number in its shortest decimal form, a flag as
    // "true"/"false"; empty for missing, null, objects and arrays.
    static std::string ReadString(const boost::json::value* node);
    // The whole number in the text (surrounding spaces and a sign allowed); 0 otherwise.
    static std::int32_t ReadInt(const boost::json::value* node) noexcept;
    // As ReadInt, but nullopt (not 0) when the member holds no 32-bit whole number.
    static std::optional<std::int32_t> TryReadInt(const boost::json::value* node) noexcept;
    static std::int64_t ReadLong(const boost::json::value* node) noexcept;
    static std::optional<std::int64_t> TryReadLong(const boost::json::value* node) noexcept;
    // The decimal number in the text (with a point); 0 when missing, not a number or not finite.
    static float ReadFloat(const boost::json::value* node) noexcept;
    // As ReadFloat, in double precision (the server's multipliers).
    static double ReadDouble(const boost::json::value* node) noexcept;
    // "true"/"false" in any letter case; any other non-empty text is true; missing or empty false.
    static bool ReadBool(const boost::json::value* node) noexcept;

    // Whole numbers that must be there: throw ParseError naming the member otherwise.
    static std::int32_t ReadStrictInt(const boost::json::value* node, std::string_view name);
    static std::int64_t ReadStrictLong(const boost::json::value* node, std::string_view name);

    // The first two entries of an array as integers (dice); a missing entry reads as 0.
    static std::array<std::int32_t, 2> ReadIntPair(const boost::json::value* node) noexcept;
    // The entries of an array read as integers / texts; empty when node is not an array.
    static std::vector<std::int32_t> ReadIntList(const boost::json::value* node);
    static std::vector<std::string> ReadStringList(const boost::json::value* node);

};

template <std::size_t N>
std::array<const boost::json::value*, N> JsonRead::FindAll(const boost::json::value* node,
                                                           const std::array<std::string_view, N>& keys) noexcept {
    return FindAll<N>(node != nullptr ? node->if_object() : nullptr, keys);
}

template <std::size_t N>
std::array<const boost::json::value*, N> JsonRead::FindAll(const boost::json::object* object,
                                                           const std::array<std::string_view, N>& keys) noexcept {
    std::array<const boost::json::value*, N> found{};
    if (object == nullptr) return found;
    std::size_t left = N;   // a parsed object holds each name once: done when all are found
    std::size_t next = 0;   // members mostly come in the order asked for: that name is tried first
    for (const auto& member : *object) {
        const std::string_view key = member.key();
        if (next < N && found[next] == nullptr && key == keys[next]) {
            found[next++] = &member.value();
            if (--left == 0) return found;
            continue;
        }
        for (std::size_t i = 0; i < N; ++i)
            if (found[i] == nullptr && key == keys[i]) {
                found[i] = &member.value();
                next = i + 1;
                if (--left == 0) return found;
                break;
            }
    }
    return found;
}

}  // namespace Velmor
