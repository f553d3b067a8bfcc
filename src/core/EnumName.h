#pragma once
// Names of the game's enumerations as text. The display-string table is keyed by
// "TypeName_EnumeratorName" (e.g. "PacketReason_DUPLICATE_LOGIN"), the card table by the card
// code's name, and a few requests write an enumeration by name — so every vocabulary enum carries
// its type name and the exact names of its enumerators, irregular ones included.
//
// Each enum declares its names once, right after its definition, in its own namespace:
//     enum class SoundType : std::int32_t { ONE = 0, LOOP = 1 };
//     VELMOR_ENUM_NAMES(SoundType, ONE, LOOP)
// The enumerator list is checked by the compiler (a misspelt name does not build).
#include "core/AsciiText.h"

#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#define VELMOR_ENUM_NAMES(E, ...)                                                       \
    BOOST_DESCRIBE_ENUM(E, __VA_ARGS__)                                                 \
    [[maybe_unused]] constexpr std::string_view VelmorEnumTypeName(E*) noexcept { return #E; }

namespace Velmor {

// An enumeration declared with VELMOR_ENUM_NAMES.
template <class E>
concept NamedEnum = std::is_enum_v<E> && boost::describe::has_describe_enumerators<E>::value &&
                    requires(E* p) {
                        { VelmorEnumTypeName(p) } -> std::same_as<std::string_view>;
                    };

// The wire value of an enumerator (all vocabulary enums are 32-bit signed).
template <class E>
    requires std::is_enum_v<E>
constexpr std::int32_t ToInt(E e) noexcept {
    return static_cast<std::int32_t>(e);
}

// The type's own name, as used in string-table keys ("PacketReason").
template <NamedEnum E>
constexpr std::string_view EnumTypeName() noexcept {
    return VelmorEnumTypeName(static_cast<E*>(nullptr));
}

// Number of named enumerators.
template <NamedEnum E>
constexpr std::size_t EnumCount() noexcept {
    return boost::mp11::mp_size<boost::describe::describe_enumerators<E>>::value;
}

// The enumerator's name, or nothing when the value has no name.
template <NamedEnum E>
constexpr std::optional<std::string_view> FindEnumName(E e) noexcept {
    std::optional<std::string_view> found;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
        if (!found && d.value == e) found = std::string_view(d.name);
    });
    return found;
}

// True when the value is one of the named enumerators.
template <NamedEnum E>
constexpr bool IsDefined(E e) noexcept {
    return FindEnumName(e).has_value();
}

// The enumerator's name; a value without a name gives its decimal text (as a server may send
// codes this client does not know).
template <NamedEnum E>
std::string EnumName(E e) {
    if (auto name = FindEnumName(e)) return std::string(*name);
    return std::to_string(ToInt(e));
}

// The string-table key of an enumerator: type name, "_", enumerator name.
template <NamedEnum E>
std::string EnumKey(E e) {
    std::string key(EnumTypeName<E>());
    key += '_';
    key += EnumName(e);
    return key;
}

// The enumerator of that exact name (or, with ignoreCase, that name in any ASCII letter case).
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name, bool ignoreCase = false) noexcept {
    std::optional<E> found;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
        if (found) return;
        if (ignoreCase ? AsciiText::EqualsIgnoreCase(name, d.name) : name == d.name) found = d.value;
    });
    return found;
}

// The enumerator with that wire value, or nothing when no enumerator has it.
template <NamedEnum E>
constexpr std::optional<E> EnumFromInt(std::int32_t value) noexcept {
    const auto e = static_cast<E>(value);
    if (IsDefined(e)) return e;
    return std::nullopt;
}

}  // namespace Velmor
