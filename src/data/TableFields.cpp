/*
 * Looks members up by name in a JSON object and converts them leniently to the type the caller
 * wants. The typed readers all go through Find, and Int and Float share Number, which accepts JSON
 * numbers and numeric text. No reader reports an error, so a caller that must tell an absent
 * member from a mistyped one has to use Find itself.
 */
#include "data/TableFields.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Velmor::TableFields {
namespace {

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::optional<double> Number(const boost::json::value& v) {
    if (v.is_int64()) return static_cast<double>(v.get_int64());
    if (v.is_uint64()) return static_cast<double>(v.get_uint64());
    if (v.is_double()) return v.get_double();
    if (v.is_string()) {
        const auto& s = v.get_string();
        double out = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // The whole text must be consumed: "12" is read, while "12px", " 12" and "+12" give none.
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return out;
    }
    return std::nullopt;
}

}  // namespace

const boost::json::value* Find(const boost::json::object& object, std::string_view name) {
    // An exact match wins even when a member differing only in case stands earlier; without one,
    // the first such member in the object's order is taken.
    if (const auto* exact = object.if_contains(boost::json::string_view(name.data(), name.size()))) return exact;
    for (const auto& member : object)
        if (SameIgnoringCase(std::string_view(member.key().data(), member.key().size()), name)) return &member.value();
    return nullptr;
}

std::string String(const boost::json::object& object, std::string_view name, std::string fallback) {
    const auto* v = Find(object, name);
    if (!v) return fallback;
    if (v->is_string()) return std::string(v->get_string());
    if (v->is_null() || v->is_object() || v->is_array()) return fallback;
    return boost::json::serialize(*v);  // a number or flag written where text was expected
}

int Int(const boost::json::object& object, std::string_view name, int fallback) {
    const auto* v = Find(object, name);
    const auto n = v ? Number(*v) : std::nullopt;
    // The range is checked before the cast because converting an out-of-range double to int is
    // undefined. 3000000000 gives the fallback, while -2.7 is truncated to -2.
    if (!n || !std::isfinite(*n) || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(*n);
}

float Float(const boost::json::object& object, std::string_view name, float fallback) {
    const auto* v = Find(object, name);
    const auto n = v ? Number(*v) : std::nullopt;
    return n && std::isfinite(*n) ? static_cast<float>(*n) : fallback;
}

const boost::json::array* Array(const boost::json::object& object, std::string_view name) {
    const auto* v = Find(object, name);
    return v ? v->if_array() : nullptr;
}

const boost::json::object* Object(const boost::json::object& object, std::string_view name) {
    const auto* v = Find(object, name);
    return v ? v->if_object() : nullptr;
}

}  // namespace Velmor::TableFields
