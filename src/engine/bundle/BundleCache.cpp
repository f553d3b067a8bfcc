/*
 * Decides where downloaded bundles are stored and makes sure that a download matches its expected
 * hash. The folder and certificate file are process-wide settings behind one mutex. FileFor turns
 * a name and hash into a path, and both IsCached and Download go through it, so they agree on what
 * may be cached and where.
 */
#include "engine/bundle/BundleCache.h"

#include "engine/bundle/BundleNames.h"
#include "engine/log/Log.h"

#include <cstdlib>
#include <mutex>

namespace Engine {
namespace {

// Guards both settings below. It is not recursive, so code holding it must not call Folder() or
// CaFile().
std::mutex g_Mutex;
std::optional<std::filesystem::path> g_Folder;
std::string g_CaFile;

}  // namespace

std::filesystem::path BundleCache::DefaultFolder() {
    // Only absolute paths count: "/data/cache" gives "/data/cache/velmor", while a relative value
    // is passed over and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "velmor";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::filesystem::path(home) / ".cache" / "velmor";
    std::error_code ec;
    return std::filesystem::temp_directory_path(ec) / "velmor-cache";
}

void BundleCache::SetFolder(std::filesystem::path folder) {
    std::lock_guard lock(g_Mutex);
    g_Folder = std::move(folder);
}

std::filesystem::path BundleCache::Folder() {
    std::lock_guard lock(g_Mutex);
    // The default is worked out on first use and then kept, so later changes to the environment
    // have no effect.
    if (!g_Folder) g_Folder = DefaultFolder();
    return *g_Folder;
}

void BundleCache::SetCaFile(std::string path) {
    std::lock_guard lock(g_Mutex);
    g_CaFile = std::move(path);
}

std::string BundleCache::CaFile() {
    std::lock_guard lock(g_Mutex);
    return g_CaFile;
}

WebRequest::Options BundleCache::RequestOptions() {
    WebRequest::Options options;
    options.caFile = CaFile();
    return options;
}

std::optional<std::filesystem::path> BundleCache::FileFor(std::string_view bundleName, const Hash128& hash) {
    if (!BundleNames::IsValidBundleName(bundleName) || !hash.IsValid()) return std::nullopt;
    return Folder() / "bundles" / std::string(bundleName) / hash.ToString();
}

bool BundleCache::IsCached(std::string_view bundleName, const Hash128& hash) {
    auto file = FileFor(bundleName, hash);
    std::error_code ec;
    return file && std::filesystem::is_regular_file(*file, ec);
}

bool BundleCache::ClearCache() {
    const auto folder = Folder() / "bundles";
    std::error_code ec;
    // A folder that does not exist is not an error, so clearing an empty cache succeeds.
    std::filesystem::remove_all(folder, ec);
    if (ec) {
        Log::Warning("Cannot clear the download cache " + folder.string() + ": " + ec.message());
        return false;
    }
    return true;
}

std::shared_ptr<WebRequest> BundleCache::Download(const std::string& url, const std::string& bundleName, const Hash128& hash) {
    WebRequest::Options options = RequestOptions();
    auto file = FileFor(bundleName, hash);
    if (!file) {
        // Nothing is fetched for a name that could escape the cache or a bundle with no hash.
        std::string text = "Bundle " + bundleName + " rejected: unsafe name or no content hash in the manifest";
        Log::Error(text);
        return WebRequest::Failed(url, std::move(text));
    }
    options.cacheFile = file->string();
    // The name and hash are captured by value, so the check does not depend on the caller's
    // arguments still being alive when it runs. An empty string means the content is accepted;
    // other text is the reason for refusing it.
    options.check = [bundleName, hash](const WebRequest::Bytes& bytes) -> std::string {
        const Hash128 actual = Hash128::Of(bytes.data(), bytes.size());
        if (actual == hash) return {};
        std::string text = "Bundle " + bundleName + " rejected: content hash " + actual.ToString() +
                           " does not match the manifest's " + hash.ToString();
        Log::Error(text);
        return text;
    };
    return WebRequest::Get(url, std::move(options));
}

}  // namespace Engine
