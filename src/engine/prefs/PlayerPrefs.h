#pragma once
// Saved preferences: integers and texts by key, kept in one JSON object file. SetPath chooses the
// file and loads it (a missing file is empty; a broken one is logged and treated as empty).
// Save writes the whole file atomically (a temporary file renamed over it). Nothing is written
// before Save. Main thread only.
#include <string>

namespace Engine {

class PlayerPrefs {
public:
    static void SetPath(const std::string& file);
    static const std::string& Path();

    static int GetInt(const std::string& key, int fallback = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& fallback = {});
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file; false (and logged) when there is no path or it cannot be written.
    static bool Save();
};

}  // namespace Engine
