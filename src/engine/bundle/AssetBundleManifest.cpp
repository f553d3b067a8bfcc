/*
 * Converts the bundle list between JSON and a vector of entries, and answers lookups by name from
 * that vector. Parse is tolerant of single entries but not of the whole: a bad entry is logged and
 * left out, while text without a "bundles" array gives no manifest at all. Entries keep the order
 * in which they were read or added, and ToJson writes them in that order.
 */
#include "engine/bundle/AssetBundleManifest.h"

#include "engine/bundle/BundleNames.h"
#include "engine/log/Log.h"

#include <boost/json.hpp>

#include <unordered_set>

namespace Engine {

namespace json = boost::json;

std::optional<AssetBundleManifest> AssetBundleManifest::Parse(std::string_view text, std::string* error) {
    json::error_code ec;
    json::value root = json::parse(json::string_view(text.data(), text.size()), ec);
    // Each step yields null if the one before it failed, so bad JSON, a root that is not an object
    // and a missing list all end in the one check below.
    const json::object* object = ec ? nullptr : root.if_object();
    const json::value* list = object ? object->if_contains("bundles") : nullptr;
    if (!list || !list->is_array()) {
        if (error) *error = ec ? "manifest is not JSON: " + ec.message() : std::string("manifest has no bundle list");
        return std::nullopt;
    }
    AssetBundleManifest manifest;
    std::unordered_set<std::string> listed;   // names kept so far: a repeat is found at once
    for (const json::value& item : list->get_array()) {
        const json::object* entry = item.if_object();
        const json::value* name = entry ? entry->if_contains("name") : nullptr;
        const json::value* hash = entry ? entry->if_contains("hash") : nullptr;
        if (!name || !name->is_string() || !BundleNames::IsValidBundleName(name->get_string())) {
            Log::Warning("Manifest: dropped a bundle with a missing or unsafe name");
            continue;
        }
        Entry out;
        out.name = std::string(name->get_string());
        auto parsed = hash && hash->is_string() ? Hash128::Parse(hash->get_string()) : std::nullopt;
        // The first acceptable entry of a name wins. A name is recorded only once its entry is
        // kept, so a "resources" with a bad hash does not block a later "resources" with a good
        // one.
        if (!parsed || listed.count(out.name) != 0) {
            Log::Warning("Manifest: dropped bundle " + out.name + " (bad hash or listed twice)");
            continue;
        }
        out.hash = *parsed;
        if (const json::value* deps = entry->if_contains("dependencies"); deps && deps->is_array()) {
            for (const json::value& dep : deps->get_array()) {
                // A bad dependency costs only itself, and the bundle stays. Whether the named
                // bundle is listed in the manifest is not checked here.
                if (!dep.is_string() || !BundleNames::IsValidBundleName(dep.get_string()) ||
                    dep.get_string() == out.name) {
                    Log::Warning("Manifest: dropped a bad dependency of " + out.name);
                    continue;
                }
                out.dependencies.emplace_back(dep.get_string());
            }
        }
        // The name is recorded before the entry is moved away, which would leave out.name
        // unspecified.
        listed.insert(out.name);
        manifest.m_Entries.push_back(std::move(out));
    }
    return manifest;
}

std::string AssetBundleManifest::ToJson() const {
    json::array bundles;
    for (const Entry& entry : m_Entries) {
        json::array deps;
        for (const auto& dep : entry.dependencies) deps.emplace_back(dep);
        bundles.emplace_back(json::object{
            {"name", entry.name}, {"hash", entry.hash.ToString()}, {"dependencies", std::move(deps)}});
    }
    return json::serialize(json::object{{"bundles", std::move(bundles)}});
}

// Appends without the checks Parse makes. If a name is added twice, lookups see the first entry,
// while the name lists and ToJson show both.
void AssetBundleManifest::Add(Entry entry) { m_Entries.push_back(std::move(entry)); }

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (const Entry& entry : m_Entries) names.push_back(entry.name);
    return names;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundlesWithVariant() const {
    std::vector<std::string> names;
    for (const Entry& entry : m_Entries)
        if (entry.name.find('.') != std::string::npos) names.push_back(entry.name);
    return names;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view name) const {
    const Entry* entry = Find(name);
    // Returns the stored list as it is, without following the dependencies of dependencies. An
    // unknown bundle looks the same as one without dependencies; Contains tells them apart.
    return entry ? entry->dependencies : std::vector<std::string>{};
}

Hash128 AssetBundleManifest::GetAssetBundleHash(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry ? entry->hash : Hash128();
}

const AssetBundleManifest::Entry* AssetBundleManifest::Find(std::string_view name) const {
    // A linear search. The pointer goes into m_Entries, so a later Add may invalidate it.
    for (const Entry& entry : m_Entries)
        if (entry.name == name) return &entry;
    return nullptr;
}

}  // namespace Engine
