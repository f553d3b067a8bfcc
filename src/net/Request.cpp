/*
 * Collects the members of a request in a JSON object and serializes it on demand; the setters
 * return the request itself so that calls chain.
 */
#include "net/Request.h"

#include <boost/json/array.hpp>
#include <boost/json/serialize.hpp>

namespace Velmor {

Request::Request(std::string_view cmd) { m_Object["cmd"] = cmd; }

Request& Request::Set(std::string_view key, std::string_view text) {
    // Setting a key again replaces its value and keeps its place in the order.
    m_Object[key] = text;
    return *this;
}

Request& Request::SetList(std::string_view key, std::span<const int> numbers) {
    boost::json::array list;
    list.reserve(numbers.size());
    for (int number : numbers) list.emplace_back(std::to_string(number));
    m_Object[key] = std::move(list);
    return *this;
}

std::string Request::Text() const { return boost::json::serialize(m_Object); }

}  // namespace Velmor
