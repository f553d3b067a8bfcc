/*
 * Loads the tables in a fixed order and answers string lookups. ReadTable turns a resource into a
 * JSON array, Fill moves its records into a map keyed by identifier, and a step that returns false
 * stops the ones after it. The language is consulted while the strings are loaded, so SetLanguage
 * has to come before Init to affect them. The maps are not cleared here, so a second Init meets
 * its own keys as duplicates.
 */
#include "data/TableManager.h"

#include "assets/DisplayLanguage.h"
#include "assets/ResManager.h"
#include "data/TableFields.h"
#include "engine/log/Log.h"

#include <boost/json.hpp>

#include <functional>
#include <optional>

namespace Velmor {
namespace {

// The table's records, or none (logged) when its text is missing or not a JSON array.
std::optional<boost::json::array> ReadTable(const std::string& name) {
    auto text = ResManager::Instance().LoadText(name);
    if (!text) return std::nullopt;
    boost::json::error_code ec;
    boost::json::value value = boost::json::parse(text->text(), ec);
    if (ec || !value.is_array()) {
        Engine::Log::Error("TableManager: " + name + " is not a JSON array");
        return std::nullopt;
    }
    // Moves the array out of the local value; returning the plain reference would copy every
    // record.
    return std::move(value.get_array());
}

// Inserts each object's record in document order; false at the first repeated identifier.
template <typename Record>
bool Fill(const std::string& table, const boost::json::array& items, std::map<std::string, Record>& into,
          const std::function<Record(const boost::json::object&)>& read,
          const std::function<std::string(const Record&)>& idOf) {
    for (const auto& item : items) {
        const boost::json::object* object = item.if_object();
        if (!object) {
            Engine::Log::Warning("TableManager: " + table + ": skipped an entry that is not an object");
            continue;
        }
        Record record = read(*object);
        // Copied before the record is moved from, since both the key and the error message need
        // it.
        const std::string id = idOf(record);
        // emplace leaves the stored record as it is, so the first of two equal identifiers wins.
        // Records inserted so far remain in the map although the result is false.
        if (!into.emplace(id, std::move(record)).second) {
            Engine::Log::Error("TableManager: " + table + ": an item with the same key has already been added: " + id);
            return false;
        }
    }
    return true;
}

}  // namespace

void TableManager::SetLanguage(std::string language) { DisplayLanguage::Set(std::move(language)); }

std::string TableManager::Language() { return DisplayLanguage::Get(); }

void TableManager::Init() {
    // A partly filled table counts as a failure too: a repeated ID among the characters means
    // neither cards nor strings are loaded.
    if (!CharacterInfoDicInit()) return;
    if (!CardInfoDicInit()) return;
    EnumStringInit();
}

bool TableManager::CharacterInfoDicInit() {
    auto items = ReadTable("Table/Char");
    if (!items) return false;
    return Fill<CharacterInfo>("Table/Char", *items, m_CharacterInfos, &CharacterInfo::FromJson,
                               [](const CharacterInfo& c) { return c.ID; });
}

bool TableManager::CardInfoDicInit() {
    auto items = ReadTable("Table/CardInfo");
    if (!items) return false;
    return Fill<CardInfo>("Table/CardInfo", *items, m_CardInfos, [](const boost::json::object& o) { return CardInfo(o); },
                          [](const CardInfo& c) { return c.ID(); });
}

bool TableManager::EnumStringInit() {
    std::string table = "Table/strings";
    std::optional<boost::json::array> items;
    if (const std::string language = Language(); language != DEFAULT_LANGUAGE) {
        // For "en" this reads "Table/strings_en". The language table replaces the default one as a
        // whole: an ID it lacks is not looked up in "Table/strings".
        items = ReadTable(table + "_" + language);
        if (items) table += "_" + language;
        else Engine::Log::Warning("TableManager: no strings for language " + language + ", using " + table);
    }
    if (!items) items = ReadTable(table);
    if (!items) return false;
    std::map<std::string, StringData> rows;
    const bool complete = Fill<StringData>(
        table, *items, rows,
        [](const boost::json::object& o) { return StringData{TableFields::String(o, "ID"), TableFields::String(o, "text")}; },
        [](const StringData& s) { return s.ID; });
    // Runs even when Fill stopped early, so the rows before a repeated ID stay usable. An entry
    // already in Strings is kept, not overwritten.
    for (auto& [id, row] : rows) Strings.emplace(id, std::move(row.text));
    return complete;
}

std::string TableManager::Localize(const std::string& text) const {
    const auto it = Strings.find(text);
    // An empty translation counts as missing, so the source text is shown instead of a blank;
    // GetString returns the empty text in that case.
    return it != Strings.end() && !it->second.empty() ? it->second : text;
}

std::string TableManager::GetString(const std::string& ID) const {
    if (auto it = Strings.find(ID); it != Strings.end()) return it->second;
    Engine::Log::Warning("TableManager.GetSting() Not Defined String. " + ID);
    return NOT_DEFINED;
}

}  // namespace Velmor
