#pragma once
// Reading and writing the authored fields of components in prefab documents. Readers never
// throw: a missing member or one of the wrong type yields the default.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <boost/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class JsonFields {
public:
    static float GetFloat(const boost::json::object& o, std::string_view key, float fallback = 0.0f);
    static double GetDouble(const boost::json::object& o, std::string_view key, double fallback = 0.0);
    static int GetInt(const boost::json::object& o, std::string_view key, int fallback = 0);
    static std::int64_t GetInt64(const boost::json::object& o, std::string_view key, std::int64_t fallback = 0);
    static bool GetBool(const boost::json::object& o, std::string_view key, bool fallback = false);
    static std::string GetString(const boost::json::object& o, std::string_view key, std::string_view fallback = {});
    static Vector2 GetVector2(const boost::json::object& o, std::string_view key, Vector2 fallback = {});
    static Vector3 GetVector3(const boost::json::object& o, std::string_view key, Vector3 fallback = {});
    // "#RRGGBB[AA]" text or an array [r, g, b(, a)] of 0..1 floats.
    static Color GetColor(const boost::json::object& o, std::string_view key, Color fallback = Color::white());
    static std::vector<std::string> GetStrings(const boost::json::object& o, std::string_view key);
    static const boost::json::object* GetObject(const boost::json::object& o, std::string_view key);
    static const boost::json::array* GetArray(const boost::json::object& o, std::string_view key);

    // A number of any JSON kind as double; `ok` false when the value is not a number.
    static double ToDouble(const boost::json::value& v, bool* ok = nullptr);

    static boost::json::array FromVector2(Vector2 v);
    static boost::json::array FromVector3(Vector3 v);
    static boost::json::string FromColor(Color c);
    static boost::json::array FromStrings(const std::vector<std::string>& list);
};

}  // namespace Engine
