#pragma once
// Holds the data folder for one server process: an exclusive lock on the folder itself, and on
// DIR/server.lock beside it, for as long as the object lives (deleting the file does not free the
// folder). A second server on the same folder would sign the same accounts in twice
// and spend the same balances twice; it is refused with a message naming the folder instead.
#include <filesystem>

namespace VelmorServer {

class DataFolderLock {
public:
    // Takes the lock; throws std::runtime_error (a message for the user) when another process
    // holds it or the lock file cannot be opened.
    explicit DataFolderLock(const std::filesystem::path& dataDir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    static constexpr const char* FILE_NAME = "server.lock";

private:
    int m_FolderFd = -1;
    int m_Fd = -1;
};

}  // namespace VelmorServer
