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

}  // namespace VelmorServer::PrivateFile
