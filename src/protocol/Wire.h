#pragma once
// The one reader and the one writer of every message body. A message is a plain struct that lists
// its members once, in wire order, in `static constexpr auto Fields()`:
//
//     struct TakeoverOffer {
//         std::string landid;
//         std::int64_t price = 0;
//         static constexpr auto Fields() {
//             return std::tuple{Member("landid", &TakeoverOffer::landid), Member("price", &TakeoverOffer::price)};
//         }
//     };
//
// and optionally `static constexpr std::string_view CMD` (written first as "cmd") and
// `static constexpr Style STYLE` (how its scalars are written; events by default).
//
// Reading is lenient, as every received message is read (JsonRead): a scalar is read through its
// text, so a number may come as a string and a string as a number; a missing member (or one of
// the wrong kind) reads as zero, false or empty; unknown members are ignored; a list that is no
// array reads empty; a nested struct that is no object reads as from an empty object. The
// struct's own initialisers are what a read that stops early leaves in the members after it. `std::optional<T>` members read as none when the
// member is missing, null, or holds nothing readable as T (no whole number for an integer, no
// scalar for a text): the reading a server needs to refuse a malformed request; marked PRESENT,
// an optional holds a value whenever the member is there and not null, read leniently as T (the
// client's "read only when present" parts). Members marked
// STRICT make the read throw ParseError when they hold no whole number; the members before them
// are read by then (they are read in order), which is what a record keeps when its parse fails.
//
// Writing gives the members in their order; an optional without a value is left out, and so is
// a member marked OMIT_EMPTY that is empty (a text, a list, a code without text): the parts the
// server sends only when they say something.
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>
#include <boost/json/value.hpp>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/JsonRead.h"

namespace Velmor::Protocol {

// How a message's scalars go on the wire: the client's requests write every scalar as a JSON
// string (integers and enumerations as decimal text); the server's events write JSON numbers,
// flags and strings.
enum class Style { Event, Request };

// Member flags.
inline constexpr unsigned STRICT = 1u;       // a whole number that must be there (ParseError otherwise)
inline constexpr unsigned BY_NAME = 2u;      // the name matches in any ASCII letter case
inline constexpr unsigned JSON_STRING = 4u;  // an optional text: only a JSON string counts (not a number)
inline constexpr unsigned PRESENT = 8u;      // an optional: a value whenever the member is there and not null
inline constexpr unsigned OMIT_EMPTY = 16u;  // written only when not empty (reading is unaffected)
inline constexpr unsigned OBJECTS_ONLY = 32u; // a list of structs: entries that are no objects are left out

template <class S, class T>
struct Field {
    std::string_view name;
    T S::*member;
    unsigned flags = 0;
};

template <class S, class T>
constexpr Field<S, T> Member(std::string_view name, T S::*member, unsigned flags = 0) {
    return Field<S, T>{name, member, flags};
}

template <class T>
concept Message = requires { T::Fields(); };

template <class T>
concept Command = Message<T> && requires { T::CMD; };

// A type with its own wire form: free functions found by argument-dependent lookup,
//     void ReadWire(const boost::json::value* node, T& out);
//     boost::json::value WriteWire(const T& value, Style style);
// (the first leaves `out` as it is when the node is missing).
template <class T>
concept CustomWire = requires(const boost::json::value* node, T& out, const T& in, Style style) {
    ReadWire(node, out);
    { WriteWire(in, style) } -> std::convertible_to<boost::json::value>;
};

namespace Detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
// A list of a fixed length (a pair of dice): entries past the array's end read as zero.
template <class T>
struct IsFixedArray : std::false_type {};
template <class T, std::size_t N>
struct IsFixedArray<std::array<T, N>> : std::true_type {};
template <class T>
inline constexpr bool IS_LIST = IsVector<T>::value || IsFixedArray<T>::value;

template <class T>
constexpr std::size_t FieldCount() {
    return std::tuple_size_v<decltype(T::Fields())>;
}

template <class T, std::size_t... I>
constexpr std::array<std::string_view, sizeof...(I)> NamesOf(std::index_sequence<I...>) {
    [[maybe_unused]] constexpr auto fields = T::Fields();   // unused by a message without members
    return {std::get<I>(fields).name...};
}

template <class T>
inline constexpr auto NAMES = NamesOf<T>(std::make_index_sequence<FieldCount<T>()>{});

template <class T>
constexpr Style StyleOf() {
    if constexpr (requires { T::STYLE; }) return T::STYLE;
    else return Style::Event;
}

// Whether a member marked OMIT_EMPTY holds nothing: an empty text or list, or a value type of
// its own whose Empty() says so (a number or a flag is never empty, and so always written).
template <class T>
bool IsEmpty(const T& value) noexcept {
    if constexpr (requires { value.empty(); }) return value.empty();
    else if constexpr (requires { value.Empty(); }) return value.Empty();
    else return false;
}

inline bool IsScalar(const boost::json::value* node) noexcept {
    return node != nullptr && (node->is_string() || node->is_number() || node->is_bool());
}

}  // namespace Detail

template <Message T>
void ReadObject(const boost::json::value* node, T& out);

template <class T>
std::optional<T> TryReadValue(const boost::json::value* node, unsigned flags);

// One value of the wire into `out`.
template <class T>
void ReadValue(const boost::json::value* node, T& out, unsigned flags, std::string_view name) {
    using R = JsonRead;
    if constexpr (CustomWire<T>) ReadWire(node, out);
    else if constexpr (std::is_same_v<T, std::string>) out = R::ReadString(node);
    else if constexpr (std::is_same_v<T, bool>) out = R::ReadBool(node);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        out = (flags & STRICT) != 0 ? R::ReadStrictInt(node, name) : R::ReadInt(node);
    else if constexpr (std::is_same_v<T, std::int64_t>)
        out = (flags & STRICT) != 0 ? R::ReadStrictLong(node, name) : R::ReadLong(node);
    else if constexpr (std::is_same_v<T, double>) out = R::ReadDouble(node);
    else if constexpr (std::is_same_v<T, float>) out = R::ReadFloat(node);
    else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> code{};
        ReadValue(node, code, flags, name);
        out = static_cast<T>(code);
    } else if constexpr (std::is_same_v<T, boost::json::value>) out = node != nullptr ? *node : boost::json::value();
    else if constexpr (Detail::IsOptional<T>::value) {
        using V = typename T::value_type;
        if (!R::IsPresent(node)) out.reset();
        else if ((flags & PRESENT) != 0) ReadValue(node, out.emplace(), flags & ~PRESENT, name);
        // A struct or a list is read in place (they are what costs to move); a scalar by value.
        else if constexpr (Message<V> && !CustomWire<V>) {
            if (node->is_object()) ReadObject(node, out.emplace());
            else out.reset();
        } else if constexpr (Detail::IS_LIST<V>) {
            if (node->is_array()) ReadValue(node, out.emplace(), flags, name);
            else out.reset();
        } else out = TryReadValue<V>(node, flags);
    } else if constexpr (Detail::IsVector<T>::value) {
        out.clear();
        if (const boost::json::array* entries = R::AsArray(node)) {
            out.reserve(entries->size());
            for (const boost::json::value& entry : *entries)
                if ((flags & OBJECTS_ONLY) == 0 || entry.is_object()) ReadValue(&entry, out.emplace_back(), flags, name);
        }
    } else if constexpr (Detail::IsFixedArray<T>::value) {
        for (std::size_t i = 0; i < out.size(); ++i) ReadValue(R::At(node, i), out[i], flags, name);
    } else if constexpr (Message<T>) ReadObject(node, out);
    else static_assert(sizeof(T) == 0, "no wire form for this type");
}

// None when the node is missing, null or holds nothing readable as T.
template <class T>
std::optional<T> TryReadValue(const boost::json::value* node, unsigned flags) {
    using R = JsonRead;
    if (!R::IsPresent(node)) return std::nullopt;
    if constexpr (std::is_same_v<T, std::string>) {
        if ((flags & JSON_STRING) != 0 ? !node->is_string() : !Detail::IsScalar(node)) return std::nullopt;
        return R::ReadString(node);
    } else if constexpr (std::is_same_v<T, std::int32_t>) return R::TryReadInt(node);
    else if constexpr (std::is_same_v<T, std::int64_t>) return R::TryReadLong(node);
    else if constexpr (std::is_enum_v<T>) {
        const auto code = TryReadValue<std::underlying_type_t<T>>(node, flags);
        if (!code) return std::nullopt;
        return static_cast<T>(*code);
    } else if constexpr (std::is_same_v<T, bool> || std::is_floating_point_v<T>) {
        if (!Detail::IsScalar(node)) return std::nullopt;
        T value{};
        ReadValue(node, value, flags, {});
        return value;
    } else if constexpr (Detail::IS_LIST<T>) {
        if (!node->is_array()) return std::nullopt;
        T value{};
        ReadValue(node, value, flags, {});
        return value;
    } else if constexpr (Message<T>) {
        if (!node->is_object()) return std::nullopt;
        T value{};
        ReadObject(node, value);
        return value;
    } else {
        T value{};
        ReadValue(node, value, flags, {});
        return value;
    }
}

// The members of a struct from an object (nullptr: none), in their order, in one pass over it.
template <Message T>
void ReadMembers(const boost::json::object* object, T& out) {
    [[maybe_unused]] constexpr auto fields = T::Fields();
    constexpr std::size_t N = Detail::FieldCount<T>();
    [[maybe_unused]] const auto found = JsonRead::FindAll<N>(object, Detail::NAMES<T>);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        [[maybe_unused]] const auto readOne = [&](const auto& field, const boost::json::value* member) {
            if (member == nullptr && (field.flags & BY_NAME) != 0 && object != nullptr)
                member = JsonRead::FindIgnoreCase(*object, field.name);
            ReadValue(member, out.*(field.member), field.flags, field.name);
        };
        (readOne(std::get<I>(fields), found[I]), ...);
    }(std::make_index_sequence<N>{});
}

// The members of a struct from a node that should be an object.
template <Message T>
void ReadObject(const boost::json::value* node, T& out) {
    ReadMembers(node != nullptr ? node->if_object() : nullptr, out);
}

// A whole message (or a payload) from its JSON.
template <Message T>
T Read(const boost::json::value& node) {
    T out{};
    ReadObject(&node, out);
    return out;
}
template <Message T>
T Read(const boost::json::object& object) {
    T out{};
    ReadMembers(&object, out);
    return out;
}

template <Message T>
boost::json::object WriteObject(const T& message, Style style);

// One value for the wire.
template <class T>
boost::json::value WriteValue(const T& value, Style style) {
    const bool text = style == Style::Request;
    if constexpr (CustomWire<T>) return WriteWire(value, style);
    else if constexpr (std::is_same_v<T, std::string>) return boost::json::string(value);
    else if constexpr (std::is_same_v<T, bool>) {
        if (text) return boost::json::string(value ? "true" : "false");
        return value;
    } else if constexpr (std::is_integral_v<T>) {
        if (text) return boost::json::string(std::to_string(value));
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (text) {
            std::array<char, 32> buffer{};
            const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
            return boost::json::string(std::string_view(buffer.data(), static_cast<std::size_t>(r.ptr - buffer.data())));
        }
        return static_cast<double>(value);
    } else if constexpr (std::is_enum_v<T>) return WriteValue(static_cast<std::underlying_type_t<T>>(value), style);
    else if constexpr (std::is_same_v<T, boost::json::value>) return value;
    else if constexpr (Detail::IsOptional<T>::value) {
        if (!value) return nullptr;
        return WriteValue(*value, style);
    } else if constexpr (Detail::IS_LIST<T>) {
        boost::json::array list;
        list.reserve(value.size());
        for (const auto& entry : value) list.push_back(WriteValue(entry, style));
        return list;
    } else if constexpr (Message<T>) return WriteObject(value, style);
    else static_assert(sizeof(T) == 0, "no wire form for this type");
}

namespace Detail {

// Member I of a message into `out`, unless it is an optional without a value or an empty
// OMIT_EMPTY member.
template <Message T, std::size_t I>
void WriteMember(boost::json::object& out, const T& message, Style style) {
    constexpr auto field = std::get<I>(T::Fields());
    const auto& value = message.*(field.member);
    if constexpr (IsOptional<std::remove_cvref_t<decltype(value)>>::value)
        if (!value) return;
    if constexpr ((field.flags & OMIT_EMPTY) != 0)
        if (IsEmpty(value)) return;
    out.emplace(field.name, WriteValue(value, style));
}

}  // namespace Detail

template <Message T>
boost::json::object WriteObject(const T& message, Style style) {
    constexpr std::size_t N = Detail::FieldCount<T>();
    boost::json::object out;
    out.reserve(N + 2);
    if constexpr (Command<T>) out.emplace("cmd", T::CMD);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (Detail::WriteMember<T, I>(out, message, style), ...);
    }(std::make_index_sequence<N>{});
    return out;
}

// A whole message (or a payload) as its JSON object: "cmd" first when the message has one.
template <Message T>
boost::json::object Write(const T& message) {
    return WriteObject(message, Detail::StyleOf<T>());
}

}  // namespace Velmor::Protocol
