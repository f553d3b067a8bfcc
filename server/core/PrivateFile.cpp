/*
 * Creates, reads and examines files that hold secrets, using POSIX calls where the mode and
 * exclusive creation matter. Failures become exceptions naming the file and the system's reason.
 */
#include "server/core/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace VelmorServer::PrivateFile {

namespace {
// Reads errno, so it must be called right after the failing call, before another call can change
// it.
std::runtime_error Failure(const std::string& what, const std::filesystem::path& file) {
    return std::runtime_error(what + " " + file.string() + ": " + std::strerror(errno));
}
}  // namespace

void Create(const std::filesystem::path& file, const std::string& content) {
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) throw std::runtime_error("cannot create folder " + file.parent_path().string() + ": " + ec.message());
    }
    // O_EXCL makes the check and the creation one step, so an existing file is never overwritten.
    // The mode applies from the moment the file appears.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw Failure("cannot create", file);
    std::size_t written = 0;
    // One write may take only part of the data: if 10 of 32 bytes go, the next round starts at
    // offset 10. An interrupted call is repeated.
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Built before the close, which could overwrite errno.
            const auto error = Failure("cannot write", file);
            ::close(fd);
            throw error;
        }
        written += static_cast<std::size_t>(n);
    }
    ::fchmod(fd, 0600);
    if (::fsync(fd) != 0 || ::close(fd) != 0) throw Failure("cannot save", file);
}

std::optional<std::string> Read(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Failure("cannot read", file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Exposure ExposureOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) throw Failure("cannot examine", file);
    Exposure exposure;
    exposure.mode = info.st_mode & 07777;
    // One bit is enough: mode 0640 sets othersRead through the group bit and leaves othersWrite
    // false.
    exposure.othersRead = (info.st_mode & (S_IRGRP | S_IROTH)) != 0;
    exposure.othersWrite = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    return exposure;
}

}  // namespace VelmorServer::PrivateFile
