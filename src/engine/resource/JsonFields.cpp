/*
 * Reads typed values out of JSON objects and builds JSON from engine values. Scalar readers look
 * the key up, check the stored kind and convert, returning the caller's fallback when either step
 * fails. Vector and colour readers build on the array lookup and the shared number conversion, and
 * accept a value only as a whole. Nothing is kept between calls.
 */
#include "engine/resource/JsonFields.h"

namespace Engine {

namespace json = boost::json;

// The parser stores numbers as int64, uint64 or double depending on how they are written, so 1 and
// 1.0 arrive as different kinds and all three must be tried.
double JsonFields::ToDouble(const json::value& v, bool* ok) {
    if (ok != nullptr) *ok = true;
    if (v.is_double()) return v.get_double();
    if (v.is_int64()) return static_cast<double>(v.get_int64());
    if (v.is_uint64()) return static_cast<double>(v.get_uint64());
    if (ok != nullptr) *ok = false;
    return 0.0;
}

double JsonFields::GetDouble(const json::object& o, std::string_view key, double fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    bool ok = false;
    double d = ToDouble(it->value(), &ok);
    return ok ? d : fallback;
}

float JsonFields::GetFloat(const json::object& o, std::string_view key, float fallback) {
    return static_cast<float>(GetDouble(o, key, fallback));
}

// Accepts a number of any kind as long as it fits. Doubles lose their fraction towards zero, so
// 2.9 gives 2 and -2.9 gives -2.
std::int64_t JsonFields::GetInt64(const json::object& o, std::string_view key, std::int64_t fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    const json::value& v = it->value();
    if (v.is_int64()) return v.get_int64();
    // Values above INT64_MAX give the fallback rather than wrapping to a negative number.
    if (v.is_uint64()) return v.get_uint64() > static_cast<std::uint64_t>(INT64_MAX) ? fallback
                                                                                   : static_cast<std::int64_t>(v.get_uint64());
    if (v.is_double()) {
        double d = v.get_double();
        // The bounds sit just inside the int64 range, since casting a double outside it is
        // undefined behaviour.
        if (d >= -9.2e18 && d <= 9.2e18) return static_cast<std::int64_t>(d);
    }
    return fallback;
}

int JsonFields::GetInt(const json::object& o, std::string_view key, int fallback) {
    std::int64_t v = GetInt64(o, key, fallback);
    // 3000000000 fits int64 but not int, so it yields the fallback instead of a truncated value.
    if (v < INT32_MIN || v > INT32_MAX) return fallback;
    return static_cast<int>(v);
}

bool JsonFields::GetBool(const json::object& o, std::string_view key, bool fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (it->value().is_bool()) return it->value().get_bool();
    // Integers stored as int64 count as flags, 0 being false; a double or a string gives the
    // fallback.
    if (it->value().is_int64()) return it->value().get_int64() != 0;
    return fallback;
}

std::string JsonFields::GetString(const json::object& o, std::string_view key, std::string_view fallback) {
    auto it = o.find(key);
    if (it == o.end() || !it->value().is_string()) return std::string(fallback);
    return std::string(it->value().get_string());
}

// Elements past the second are ignored, but one non-number among the first two rejects the whole
// vector, so the result never mixes read and fallback parts.
Vector2 JsonFields::GetVector2(const json::object& o, std::string_view key, Vector2 fallback) {
    const json::array* a = GetArray(o, key);
    if (a == nullptr || a->size() < 2) return fallback;
    bool okX = false, okY = false;
    double x = ToDouble((*a)[0], &okX), y = ToDouble((*a)[1], &okY);
    if (!okX || !okY) return fallback;
    return {static_cast<float>(x), static_cast<float>(y)};
}

Vector3 JsonFields::GetVector3(const json::object& o, std::string_view key, Vector3 fallback) {
    const json::array* a = GetArray(o, key);
    if (a == nullptr || a->size() < 3) return fallback;
    bool ok[3] = {false, false, false};
    double v[3];
    for (size_t i = 0; i < 3; ++i) v[i] = ToDouble((*a)[i], &ok[i]);
    if (!ok[0] || !ok[1] || !ok[2]) return fallback;
    return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

Color JsonFields::GetColor(const json::object& o, std::string_view key, Color fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (it->value().is_string()) return Color::FromHex(std::string_view(it->value().get_string()), fallback);
    if (const json::array* a = it->value().if_array(); a != nullptr && a->size() >= 3) {
        // Starts at 1 so that a missing alpha means opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
        // Components are not clamped here.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < a->size() && i < 4; ++i) {
            bool ok = false;
            double d = ToDouble((*a)[i], &ok);
            if (!ok) return fallback;
            c[i] = static_cast<float>(d);
        }
        return {c[0], c[1], c[2], c[3]};
    }
    return fallback;
}

// Non-string elements are skipped, so positions can shift: ["a", 1, "b"] gives two entries.
std::vector<std::string> JsonFields::GetStrings(const json::object& o, std::string_view key) {
    std::vector<std::string> out;
    if (const json::array* a = GetArray(o, key))
        for (const auto& v : *a)
            if (v.is_string()) out.emplace_back(v.get_string());
    return out;
}

// The pointer refers into `o` and lasts only while that object is alive and unchanged. A missing
// key and a value of another kind both give null.
const json::object* JsonFields::GetObject(const json::object& o, std::string_view key) {
    auto it = o.find(key);
    return it == o.end() ? nullptr : it->value().if_object();
}

const json::array* JsonFields::GetArray(const json::object& o, std::string_view key) {
    auto it = o.find(key);
    return it == o.end() ? nullptr : it->value().if_array();
}

json::array JsonFields::FromVector2(Vector2 v) { return {v.x, v.y}; }
json::array JsonFields::FromVector3(Vector3 v) { return {v.x, v.y, v.z}; }
// Passes true to ToHex only when the colour is not fully opaque.
json::string JsonFields::FromColor(Color c) { return json::string(c.ToHex(c.a < 1.0f)); }

json::array JsonFields::FromStrings(const std::vector<std::string>& list) {
    json::array a;
    for (const auto& s : list) a.emplace_back(s);
    return a;
}

}  // namespace Engine
