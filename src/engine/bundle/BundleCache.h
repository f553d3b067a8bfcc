#pragma once
// The download cache of bundles: one file per bundle name and content hash, under
// "<folder>/bundles/<name>/<hash>". The folder is a setting (default $XDG_CACHE_HOME/velmor, else
// ~/.cache/velmor). Clearing removes only the "bundles" sub-folder, never the folder itself.
// Downloads over https:// may be verified against a certificate file of their own (a setting).
#include "engine/bundle/Hash128.h"
#include "engine/net/WebRequest.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class BundleCache {
public:
    static std::filesystem::path DefaultFolder();
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path Folder();
    // A PEM file of certificates that bundle downloads over https:// trust (a bundle server with
    // its own certificate authority); empty: the default certificate bundle.
    static void SetCaFile(std::string path);
    static std::string CaFile();
    // The options every bundle download starts from (manifest and bundles alike).
    static WebRequest::Options RequestOptions();

    // The cache file of a bundle; none for an unsafe name or an invalid hash.
    static std::optional<std::filesystem::path> FileFor(std::string_view bundleName, const Hash128& hash);
    static bool IsCached(std::string_view bundleName, const Hash128& hash);
    // Removes every cached bundle. Returns false (and logs) if something could not be removed.
    static bool ClearCache();

    // A cached download of a bundle: taken from the cache when a copy with this hash is there,
    // else downloaded and stored. Content whose hash differs from `hash` is rejected (logged, and
    // the request fails). An unsafe name or invalid hash fails at once without any download.
    static std::shared_ptr<WebRequest> Download(const std::string& url, const std::string& bundleName, const Hash128& hash);
};

}  // namespace Engine
