/*
 * Works out the cache folder and the preferences file from the options, then makes them current.
 * Apply has to run before bundles or preferences are used, as both paths are set there.
 */
#include "app/ClientFolders.h"

#include "app/AppOptions.h"
#include "engine/bundle/BundleCache.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

#include <system_error>

namespace Velmor::App {

ClientFolders ClientFolders::From(const AppOptions& options) {
    ClientFolders f;
    f.cacheFolder = options.cacheDir.empty() ? Engine::BundleCache::DefaultFolder() : std::filesystem::path(options.cacheDir);
    // Built on the folder chosen above: a cache folder /tmp/v gives /tmp/v/velmor-prefs.json.
    f.prefsFile = options.prefsFile.empty() ? (f.cacheFolder / PREFS_FILE_NAME).string() : options.prefsFile;
    return f;
}

void ClientFolders::Apply() const {
    // With the error_code overload a file system error does not throw, so start-up goes on.
    std::error_code ec;
    std::filesystem::create_directories(cacheFolder, ec);
    if (ec) Engine::Log::Warning("velmor: cannot make the cache folder " + cacheFolder.string() + ": " + ec.message());
    // The cache itself adds its "bundles" level: the folder given here is the cache's root.
    Engine::BundleCache::SetFolder(cacheFolder);
    Engine::PlayerPrefs::SetPath(prefsFile);
}

}  // namespace Velmor::App
