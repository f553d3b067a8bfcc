/*
 * Maps a resource path to a file under one root folder and reads it whole, giving an empty
 * optional when the path is refused or the file can't be opened.
 */
#include "engine/resource/FolderSource.h"

#include "engine/log/Log.h"

#include <fstream>
#include <iterator>

namespace Engine {

FolderSource::FolderSource(std::filesystem::path root) : m_Root(std::move(root)) {}

std::optional<std::filesystem::path> FolderSource::Resolve(const std::string& path, const std::string& ext) const {
    std::filesystem::path relative(path + ext);
    // A root name must be refused separately: on Windows "C:x" is not absolute, yet joining it
    // could replace `m_Root`.
    if (path.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) return std::nullopt;
    // Compares whole path parts, so a name such as "a..b" passes.
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    return m_Root / relative;
}

std::optional<std::vector<std::uint8_t>> FolderSource::LoadBytes(const std::string& path, const std::string& ext) {
    auto file = Resolve(path, ext);
    if (!file) {
        Log::Warning("Resources: refused path \"" + path + ext + "\"");
        return std::nullopt;
    }
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(*file, ec)) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace Engine
