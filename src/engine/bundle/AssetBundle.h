#pragma once
// One loaded bundle archive: a zip file held in memory whose entries are assets named by their
// path ("assets/_resources/Table/strings.json", "AssetBundleManifest"). Entries are read on
// demand; entries with unsafe names are skipped when the archive is opened.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace Engine {

class AssetBundle {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Opens an archive from its bytes; none (with the reason in `error`) when it is not one.
    static std::shared_ptr<AssetBundle> FromBytes(Bytes bytes, std::string name, std::string* error = nullptr);

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& Name() const { return m_Name; }
    bool Contains(std::string_view assetName) const;
    std::vector<std::string> GetAllAssetNames() const;
    // The entry's bytes, or none when absent, unloaded, or unreadable.
    std::optional<Bytes> LoadBytes(std::string_view assetName) const;
    std::optional<std::string> LoadText(std::string_view assetName) const;
    // Closes the archive; assets already taken from it stay valid (they are copies).
    void Unload();
    bool IsLoaded() const { return m_Zip != nullptr; }

    // What one entry, and all the entries of one bundle together over its life, may inflate to:
    // a small hostile archive cannot make the client decompress hundreds of megabytes. (The
    // game's own bundles hold a few megabytes; the largest entry is about 1.3 MB.)
    static constexpr std::uint64_t MAX_ENTRY_BYTES = 16u << 20;
    static constexpr std::uint64_t MAX_INFLATED_BYTES = 64u << 20;

private:
    AssetBundle() = default;

    std::string m_Name;
    Bytes m_Bytes;
    zip* m_Zip = nullptr;
    std::vector<std::pair<std::string, std::uint64_t>> m_Entries;  // name, index; sorted by name
    mutable std::uint64_t m_Inflated = 0;   // bytes handed out by LoadBytes so far
};

// Writes a bundle archive: entries in name order with a fixed time stamp, so the same content
// always gives the same bytes (and the same content hash).
class AssetBundleBuilder {
public:
    void Add(std::string assetName, AssetBundle::Bytes bytes);
    // The archive's bytes, or none (with the reason in `error`).
    std::optional<AssetBundle::Bytes> Build(std::string* error = nullptr) const;

private:
    std::vector<std::pair<std::string, AssetBundle::Bytes>> m_Entries;
};

}  // namespace Engine
