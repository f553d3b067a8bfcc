#pragma once
// Reads the members of a table record by field name: an exact match first, else one that differs
// only in letter case; members without a field are ignored. A member of the wrong kind keeps the
// field's default (numbers written as text are read as numbers).
#include <boost/json.hpp>

#include <string>
#include <string_view>

namespace Velmor::TableFields {

const boost::json::value* Find(const boost::json::object& object, std::string_view name);
std::string String(const boost::json::object& object, std::string_view name, std::string fallback = {});
int Int(const boost::json::object& object, std::string_view name, int fallback = 0);
float Float(const boost::json::object& object, std::string_view name, float fallback = 0.0f);
// The member as an array, or none when it is absent or not an array.
const boost::json::array* Array(const boost::json::object& object, std::string_view name);
const boost::json::object* Object(const boost::json::object& object, std::string_view name);

}  // namespace Velmor::TableFields
