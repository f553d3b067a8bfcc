/*
 * Turns the target of a request into the path of a regular file below one root folder, or into
 * nothing. The constructor fixes the root once in canonical form. Resolve then works in two
 * stages: it checks the decoded text segment by segment, and afterwards checks where the path
 * leads on disk, because a plain name can still be a symbolic link to somewhere else.
 */
#include "server/net/BundleFiles.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace VelmorServer {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both hex digits have to be present: "%41" has size 3 and gives 'A', while "%4" has size
        // 2 and is turned down.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = Hex(text[i + 1]);
        const int lo = Hex(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// Compares whole path elements, not characters, so /srv/bundles2/a is not inside /srv/bundles. The
// root itself does not count either, since nothing of file is left after the match.
bool Inside(const std::filesystem::path& root, const std::filesystem::path& file) {
    auto [rootEnd, fileIt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end() && fileIt != file.end();
}

}  // namespace

BundleFiles::BundleFiles(std::filesystem::path root) {
    if (root.empty()) return;
    std::error_code ec;
    m_Root = std::filesystem::canonical(root, ec);
    if (ec) m_Root.clear();
}

std::optional<std::filesystem::path> BundleFiles::Resolve(std::string_view target) const {
    if (m_Root.empty() || target.substr(0, PREFIX.size()) != PREFIX) return std::nullopt;
    std::string_view rest = target.substr(PREFIX.size());
    rest = rest.substr(0, rest.find_first_of("?#"));
    // Decoding comes before the split, so an encoded "%2F" separates segments and an encoded ".."
    // meets the same checks as a plain one.
    const auto decoded = PercentDecode(rest);
    if (!decoded || decoded->empty()) return std::nullopt;

    std::filesystem::path relative;
    std::size_t start = 0;
    // The <= lets a trailing slash yield one more, empty segment: for "a/" start reaches 2, the
    // size, and the target is rejected.
    while (start <= decoded->size()) {
        const std::size_t end = std::min(decoded->find('/', start), decoded->size());
        const std::string segment = decoded->substr(start, end - start);
        if (segment.empty() || segment.front() == '.') return std::nullopt;
        for (const char c : segment) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7f || c == '\\' || c == ':') return std::nullopt;
        }
        relative /= segment;
        start = end + 1;
    }

    std::error_code ec;
    const auto file = std::filesystem::canonical(m_Root / relative, ec);
    if (ec || !Inside(m_Root, file)) return std::nullopt;
    if (!std::filesystem::is_regular_file(file, ec) || ec) return std::nullopt;
    return file;
}

std::string_view BundleFiles::ContentType(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".json" || ext == ".manifest") return "application/json";
    if (ext == ".xml") return "application/xml";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".png") return "image/png";
    return "application/octet-stream";
}

}  // namespace VelmorServer
