#include "server/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace VelmorServer {

namespace {

// An exclusive flock on `fd`, or the message why not (the descriptor is closed then).
void LockOrThrow(int& fd, const std::filesystem::path& dataDir) {
    // flock belongs to this open file, so even a second server in the same process is refused;
    // the lock goes with the process, so a killed server leaves nothing to clean up.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return;
    const int error = errno;
    ::close(fd);
    fd = -1;
    if (error == EWOULDBLOCK)
        throw std::runtime_error("the data folder " + dataDir.string() +
                                 " is in use by another velmor-server; stop it or give another --data folder");
    throw std::runtime_error("cannot lock the data folder " + dataDir.string() + ": " + std::strerror(error));
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& dataDir) {
    // The folder itself first: it cannot be deleted and made again under a running server the
    // way the file can.
    m_FolderFd = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_FolderFd < 0)
        throw std::runtime_error("cannot open the data folder " + dataDir.string() + ": " + std::strerror(errno));
    LockOrThrow(m_FolderFd, dataDir);
    const std::filesystem::path file = dataDir / FILE_NAME;
    m_Fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_Fd < 0) {
        const int error = errno;
        ::close(m_FolderFd);
        throw std::runtime_error("cannot open the lock file " + file.string() + ": " + std::strerror(error));
    }
    try {
        LockOrThrow(m_Fd, dataDir);
    } catch (...) {
        ::close(m_FolderFd);
        throw;
    }
}

DataFolderLock::~DataFolderLock() {
    if (m_Fd >= 0) ::close(m_Fd);
    if (m_FolderFd >= 0) ::close(m_FolderFd);
}

}  // namespace VelmorServer
