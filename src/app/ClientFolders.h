#pragma once
// Where the client keeps its files: the cache folder (--cache-dir, else the bundle cache's default)
// holds the bundle downloads in its own "bundles" sub-folder and, unless --prefs names another
// file, the preferences file. Apply makes the folder and points the bundle cache and the
// preferences there.
#include <filesystem>
#include <string>

namespace Velmor::App {

struct AppOptions;

class ClientFolders {
public:
    static constexpr const char* PREFS_FILE_NAME = "velmor-prefs.json";

    std::filesystem::path cacheFolder;
    std::string prefsFile;

    static ClientFolders From(const AppOptions& options);
    // Creates the cache folder (a failure is logged; downloads then fail on their own) and sets
    // the bundle cache's folder and the preferences file.
    void Apply() const;
};

}  // namespace Velmor::App
