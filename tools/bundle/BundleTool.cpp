/*
 * Packs each declared content folder into an archive, then writes one more archive that holds the
 * manifest. Run works in stages: it reads and checks the declaration, resolves the dependencies,
 * then packs, hashes and writes bundle by bundle while it fills the manifest. Fail records the
 * reason and ends the run at the first problem; archives written before that stay on disk, and
 * m_Results lists those already finished. Output goes through WriteIfChanged, which compares it
 * with the file already there.
 */
#include "BundleTool.h"

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleNames.h"

#include <boost/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

namespace Velmor::Tools {
namespace fs = std::filesystem;
namespace json = boost::json;

namespace {

// Sizes the buffer first and fills it with a single read. Returns false when the size cannot be
// determined, as for a missing file, or when the read comes up short; an empty file counts as a
// success.
bool ReadBytes(const fs::path& file, std::vector<std::uint8_t>& out) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) return false;
    out.resize(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(in) || size == 0;
}

// The comparison is case-sensitive, so "a.json" is checked and "a.JSON" is not.
bool MustBeJson(const fs::path& file) {
    const auto ext = file.extension().string();
    return ext == ".json" || ext == ".prefab" || ext == ".scene";
}

// One entry of the "bundles" list. The dependencies here are only the direct ones; Run works out
// the transitive list separately.
struct Declared {
    std::string name;
    fs::path folder;
    std::string prefix;
    std::vector<std::string> dependencies;
};

}  // namespace

BundleTool::BundleTool(fs::path content, fs::path output) : m_Content(std::move(content)), m_Output(std::move(output)) {}

// Returns false so that a caller can store the reason and leave in one statement. The text is
// meaningful only after a run that returned false.
bool BundleTool::Fail(std::string text) {
    m_Error = std::move(text);
    return false;
}

// A file that is missing or unreadable counts as changed. When the bytes are equal the file is
// never opened for writing, so its modification time stays as it was.
bool BundleTool::WriteIfChanged(const fs::path& file, const std::vector<std::uint8_t>& bytes, bool& changed) {
    std::vector<std::uint8_t> old;
    changed = !(ReadBytes(file, old) && old == bytes);
    if (!changed) return true;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool BundleTool::Run() {
    m_Results.clear();
    std::vector<std::uint8_t> declBytes;
    if (!ReadBytes(m_Content / "bundles.json", declBytes)) return Fail("cannot read " + (m_Content / "bundles.json").string());
    // With an error code the parser reports bad syntax through ec instead of throwing.
    json::error_code ec;
    json::value decl = json::parse(json::string_view(reinterpret_cast<const char*>(declBytes.data()), declBytes.size()), ec);
    if (ec || !decl.is_object()) return Fail("bundles.json is not a JSON object");
    const json::object& root = decl.get_object();
    // Stays in force when "platform" is absent or not a string.
    std::string platform = "Android";
    if (auto* p = root.if_contains("platform"); p && p->is_string()) platform = std::string(p->get_string());
    // The name becomes both the output folder and the file name of the manifest bundle, so it must
    // pass the same check as a bundle name.
    if (!Engine::BundleNames::IsValidBundleName(platform)) return Fail("bad platform name " + platform);

    std::vector<Declared> declared;
    if (auto* list = root.if_contains("bundles"); list && list->is_array()) {
        for (const json::value& item : list->get_array()) {
            const json::object* o = item.if_object();
            if (!o || !o->contains("name") || !o->at("name").is_string() || !o->contains("folder"))
                return Fail("every bundle needs a name and a folder");
            Declared d;
            d.name = std::string(o->at("name").get_string());
            d.folder = m_Content / std::string(o->at("folder").as_string());
            if (auto* prefix = o->if_contains("prefix"); prefix && prefix->is_string()) d.prefix = std::string(prefix->get_string());
            if (auto* deps = o->if_contains("dependencies"); deps && deps->is_array())
                for (const auto& dep : deps->get_array())
                    if (dep.is_string()) d.dependencies.emplace_back(dep.get_string());
            // A bundle named like the platform would share its output path with the manifest
            // bundle, which is written last and would replace it.
            if (!Engine::BundleNames::IsValidBundleName(d.name) || d.name == platform) return Fail("bad bundle name " + d.name);
            declared.push_back(std::move(d));
        }
    }
    // Also reached when "bundles" is missing or is not an array.
    if (declared.empty()) return Fail("bundles.json declares no bundle");

    // Every dependency, transitively, dependencies first; a cycle is an authoring error.
    std::map<std::string, const Declared*> byName;
    // The map points into the vector, so declared must not grow or be reordered from here on.
    for (const auto& d : declared) byName[d.name] = &d;
    std::map<std::string, std::vector<std::string>> allDeps;
    for (const auto& d : declared) {
        std::vector<std::string> order;
        std::set<std::string> seen, path;
        // Depth-first walk: path holds the names on the current branch, seen the finished ones.
        // Meeting a name that is still on the path means a cycle. A name is appended after its own
        // dependencies, so if A needs B and C, and B needs C, the order for A is C, B. The lambda
        // takes itself as a parameter in order to recurse.
        auto visit = [&](auto&& self, const std::string& name) -> bool {
            if (!byName.count(name)) return Fail("bundle " + d.name + " depends on unknown bundle " + name);
            if (path.count(name)) return Fail("dependency cycle through " + name);
            if (seen.count(name)) return true;
            path.insert(name);
            for (const auto& dep : byName[name]->dependencies)
                if (!self(self, dep)) return false;
            path.erase(name);
            seen.insert(name);
            // The bundle being resolved is left out of its own dependency list.
            if (name != d.name) order.push_back(name);
            return true;
        };
        if (!visit(visit, d.name)) return false;
        allDeps[d.name] = order;
    }

    const fs::path folder = m_Output / platform;
    std::error_code fsError;
    fs::create_directories(folder, fsError);
    if (fsError) return Fail("cannot create " + folder.string());

    Engine::AssetBundleManifest manifest;
    for (const auto& d : declared) {
        if (!fs::is_directory(d.folder)) return Fail("bundle " + d.name + ": no folder " + d.folder.string());
        Engine::AssetBundleBuilder builder;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(d.folder)) {
            if (!entry.is_regular_file()) continue;
            const std::string leaf = entry.path().filename().string();
            if (leaf == "README.md" || leaf.front() == '.') continue;
            files.push_back(entry.path());
        }
        // Directory iteration has no specified order. Sorting hands the files to the builder in
        // the same sequence each time, so that order cannot affect the archive bytes or the hash.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::vector<std::uint8_t> bytes;
            if (!ReadBytes(file, bytes)) return Fail("cannot read " + file.string());
            // The parsed value is thrown away; this only rejects broken files, and the original
            // bytes are what gets packed.
            if (MustBeJson(file)) {
                json::error_code jsonError;
                (void)json::parse(json::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), jsonError);
                if (jsonError) return Fail(file.string() + ": not valid JSON (" + jsonError.message() + ")");
            }
            // generic_string uses forward slashes on every platform. With prefix
            // "assets/_resources/", the file "ui/a.json" below the folder becomes
            // "assets/_resources/ui/a.json".
            builder.Add(d.prefix + fs::relative(file, d.folder).generic_string(), std::move(bytes));
        }
        std::string error;
        auto archive = builder.Build(&error);
        if (!archive) return Fail("bundle " + d.name + ": " + error);
        Built built;
        built.name = d.name;
        built.size = archive->size();
        // Taken over the finished archive, and the same value goes into both the manifest and the
        // result.
        const Engine::Hash128 hash = Engine::Hash128::Of(archive->data(), archive->size());
        built.hash = hash.ToString();
        if (!WriteIfChanged(folder / d.name, *archive, built.changed)) return Fail("cannot write " + (folder / d.name).string());
        manifest.Add({d.name, hash, allDeps[d.name]});
        m_Results.push_back(built);
    }

    // Built after all bundles have been written, because it needs their hashes. If a bundle fails,
    // the previous manifest file is left untouched.
    Engine::AssetBundleBuilder manifestBuilder;
    const std::string text = manifest.ToJson();
    manifestBuilder.Add(Engine::AssetBundleManifest::ASSET_NAME, std::vector<std::uint8_t>(text.begin(), text.end()));
    std::string error;
    auto archive = manifestBuilder.Build(&error);
    if (!archive) return Fail("manifest: " + error);
    Built built;
    built.name = platform;
    built.size = archive->size();
    built.hash = Engine::Hash128::Of(archive->data(), archive->size()).ToString();
    if (!WriteIfChanged(folder / platform, *archive, built.changed)) return Fail("cannot write the manifest bundle");
    m_Results.push_back(built);
    return true;
}

}  // namespace Velmor::Tools
