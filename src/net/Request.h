#pragma once
// Builds one request message: a JSON object with `cmd` first and the members in the order they
// are set. Every scalar is written as a JSON string (numbers and enumeration codes as their
// decimal text); integer lists become arrays of such strings.
//
//   Request(PacketNames::NotiActionEnd).Set("EAction", EAction::MoveEnd).Text()
//       == R"({"cmd":"noti_action_end","EAction":"608"})"
#include <boost/json/object.hpp>

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Velmor {

class Request final {
public:
    explicit Request(std::string_view cmd);

    Request& Set(std::string_view key, std::string_view text);
    Request& Set(std::string_view key, const char* text) { return Set(key, std::string_view(text)); }
    Request& Set(std::string_view key, const std::string& text) { return Set(key, std::string_view(text)); }
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    Request& Set(std::string_view key, I number) {
        return Set(key, std::string_view(std::to_string(number)));
    }
    template <class E>
        requires std::is_enum_v<E>
    Request& Set(std::string_view key, E code) {
        return Set(key, static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(code)));
    }
    // An array of the numbers' decimal texts.
    Request& SetList(std::string_view key, std::span<const int> numbers);

    const boost::json::object& Object() const { return m_Object; }
    std::string Text() const;  // compact JSON

private:
    boost::json::object m_Object;
};

}  // namespace Velmor
