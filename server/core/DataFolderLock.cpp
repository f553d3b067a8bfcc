#include "server/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace VelmorServer {

DataFolderLock::DataFolderLock(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / FILE_NAME;
    m_Fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_Fd < 0)
        throw std::runtime_error("cannot open the lock file " + file.string() + ": " + std::strerror(errno));
    // flock belongs to this open file, so even a second server in the same process is refused;
    // the lock goes with the process, so a killed server leaves nothing to clean up.
    if (::flock(m_Fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(m_Fd);
        m_Fd = -1;
        if (error == EWOULDBLOCK)
            throw std::runtime_error("the data folder " + dataDir.string() +
                                     " is in use by another velmor-server; stop it or give another --data folder");
        throw std::runtime_error("cannot lock the data folder " + dataDir.string() + ": " + std::strerror(error));
    }
}

DataFolderLock::~DataFolderLock() {
    if (m_Fd >= 0) ::close(m_Fd);
}

}  // namespace VelmorServer
