#pragma once
// Files only the server's user may read: the server key and the TLS private key.
#include <filesystem>
#include <optional>
#include <string>

namespace VelmorServer::PrivateFile {

// Writes `content` to a new file with mode 0600 (fails if the file exists). Creates the parent
// folders (mode 0700 for ones it makes). Throws std::runtime_error on failure.
void Create(const std::filesystem::path& file, const std::string& content);

// The whole file, or none when it does not exist. Throws when it exists but cannot be read.
std::optional<std::string> Read(const std::filesystem::path& file);

// Who besides the owner may touch an existing file (through its mode bits).
struct Exposure {
    bool othersRead = false;    // group or others may read it
    bool othersWrite = false;   // group or others may write it
    unsigned mode = 0;          // the permission bits, for the message
};
// Throws std::runtime_error when the file cannot be examined.
Exposure ExposureOf(const std::filesystem::path& file);

}  // namespace VelmorServer::PrivateFile
