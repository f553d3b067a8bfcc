/*
 * Keeps integers and texts by key in memory and exchanges them with a JSON file. SetPath replaces
 * the whole table with the file's contents, the getters and setters work on that table alone, and
 * Save writes all of it back. The path and the table live in one shared State, reached through
 * S().
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/log/Log.h"
#include "engine/time/ResetRegistry.h"

#include <boost/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine {

namespace json = boost::json;

namespace {

struct State {
    std::string path;
    json::object values;
};

// Creates the state at first use and registers its reset just once. The reset assigns a new State
// in place, so the pointer stays valid, but the path is emptied too and Save fails until SetPath
// is called again.
State& S() {
    static auto* state = [] {
        auto* s = new State();
        ResetRegistry::Add([s] { *s = State{}; });
        return s;
    }();
    return *state;
}

}  // namespace

void PlayerPrefs::SetPath(const std::string& file) {
    State& s = S();
    s.path = file;
    // Cleared before any early return, so values of the previous file, saved or not, never mix
    // with the new one.
    s.values.clear();
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    boost::system::error_code jec;
    json::value v = json::parse(buffer.str(), jec);
    if (jec || !v.is_object()) {
        Log::Warning("PlayerPrefs: \"" + file + "\" is not a JSON object; starting empty");
        return;
    }
    for (auto& [key, value] : v.as_object()) {
        // Entries are judged one by one: a fraction, boolean, null or nested value is dropped with
        // a warning and the others stay.
        if (value.is_int64() || value.is_string())
            s.values[key] = value;
        else if (value.is_uint64() && value.get_uint64() <= static_cast<std::uint64_t>(INT32_MAX))
            s.values[key] = static_cast<std::int64_t>(value.get_uint64());
        else
            Log::Warning("PlayerPrefs: \"" + std::string(key) + "\" has an unsupported value; dropped");
    }
}

const std::string& PlayerPrefs::Path() { return S().path; }

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    const auto& values = S().values;
    auto it = values.find(key);
    if (it == values.end() || !it->value().is_int64()) return fallback;
    std::int64_t v = it->value().get_int64();
    // A stored 3000000000 does not fit an int, so the caller gets the fallback, not a truncated
    // number.
    return (v < INT32_MIN || v > INT32_MAX) ? fallback : static_cast<int>(v);
}

void PlayerPrefs::SetInt(const std::string& key, int value) { S().values[key] = static_cast<std::int64_t>(value); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    const auto& values = S().values;
    auto it = values.find(key);
    if (it == values.end() || !it->value().is_string()) return fallback;
    return std::string(it->value().get_string());
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { S().values[key] = value; }

// True for either kind of value, so GetInt can still return its fallback for a key that holds a
// text.
bool PlayerPrefs::HasKey(const std::string& key) { return S().values.contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) { S().values.erase(key); }

void PlayerPrefs::DeleteAll() { S().values.clear(); }

bool PlayerPrefs::Save() {
    State& s = S();
    if (s.path.empty()) {
        Log::Warning("PlayerPrefs: no file set; not saved");
        return false;
    }
    std::filesystem::path target(s.path);
    std::filesystem::path temp = target;
    // The temporary file sits beside the target ("prefs.json.tmp"), which keeps the rename within
    // one directory.
    temp += ".tmp";
    std::error_code ec;
    // An error here is not examined: without the directory, opening the temporary file fails and
    // is reported below.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << json::serialize(s.values);
        out.flush();
        if (!out) {
            Log::Error("PlayerPrefs: cannot write \"" + temp.string() + "\"");
            return false;
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        Log::Error("PlayerPrefs: cannot replace \"" + s.path + "\": " + ec.message());
        // This call overwrites ec, so the message has to be logged first.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace Engine
