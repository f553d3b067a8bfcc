/*
 * Reads and writes zip archives that hold named assets. FromBytes opens an archive over bytes the
 * bundle keeps, and builds a sorted index of acceptable names that lookups search; LoadBytes then
 * inflates one entry per call and charges it to a budget shared by the whole bundle. Unload drops
 * the archive, the index and the bytes, after which lookups find nothing. The builder goes the
 * other way: it checks and sorts its entries, has libzip write them to a temporary file and
 * returns that file's content.
 */
#include "engine/bundle/AssetBundle.h"

#include "engine/bundle/BundleNames.h"
#include "engine/log/Log.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Engine {
namespace {

std::string ZipErrorText(zip_error_t* error) {
    // The text is copied first, since the string libzip returns belongs to the error object that
    // is finished on the next line.
    std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

void SetError(std::string* out, std::string text) {
    if (out) *out = std::move(text);
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::FromBytes(Bytes bytes, std::string name, std::string* error) {
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->m_Name = std::move(name);
    bundle->m_Bytes = std::move(bytes);
    if (bundle->m_Bytes.empty()) {
        SetError(error, "empty bundle " + bundle->m_Name);
        return nullptr;
    }
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The 0 tells libzip not to take ownership: it reads straight from m_Bytes, which must
    // therefore stay unchanged for as long as m_Zip is open.
    zip_source_t* source = zip_source_buffer_create(bundle->m_Bytes.data(), bundle->m_Bytes.size(), 0, &zerr);
    if (!source) {
        SetError(error, "cannot read bundle " + bundle->m_Name + ": " + ZipErrorText(&zerr));
        return nullptr;
    }
    bundle->m_Zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (!bundle->m_Zip) {
        // Opening takes over the source only when it succeeds, so after a failure it still has to
        // be freed here.
        zip_source_free(source);
        SetError(error, "not a bundle archive " + bundle->m_Name + ": " + ZipErrorText(&zerr));
        return nullptr;
    }
    zip_error_fini(&zerr);
    const zip_int64_t count = zip_get_num_entries(bundle->m_Zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(bundle->m_Zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!entry) continue;
        const std::string entryName = entry;
        if (!entryName.empty() && entryName.back() == '/') continue;  // a folder entry
        if (!BundleNames::IsValidAssetName(entryName)) {
            Log::Warning("Bundle " + bundle->m_Name + ": skipped an entry with an unsafe name: " + entryName);
            continue;
        }
        // The number kept is the entry's position in the archive, which sorting by name does not
        // change. A skipped entry leaves a gap: if entry 0 is a folder, the first asset is stored
        // with index 1.
        bundle->m_Entries.emplace_back(entryName, static_cast<std::uint64_t>(i));
    }
    std::sort(bundle->m_Entries.begin(), bundle->m_Entries.end());
    return bundle;
}

AssetBundle::~AssetBundle() { Unload(); }

void AssetBundle::Unload() {
    if (m_Zip) {
        // The archive goes before the bytes it reads from. Nothing is written back, and a second
        // call finds m_Zip null and does no harm.
        zip_discard(m_Zip);
        m_Zip = nullptr;
    }
    m_Entries.clear();
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    Bytes().swap(m_Bytes);
}

bool AssetBundle::Contains(std::string_view assetName) const {
    // The binary search depends on the sort at the end of FromBytes. It yields the first name not
    // less than the one asked for, so equality still has to be checked.
    auto it = std::lower_bound(m_Entries.begin(), m_Entries.end(), assetName,
                               [](const auto& entry, std::string_view n) { return entry.first < n; });
    return it != m_Entries.end() && it->first == assetName;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(m_Entries.size());
    for (const auto& entry : m_Entries) names.push_back(entry.first);
    return names;
}

std::optional<AssetBundle::Bytes> AssetBundle::LoadBytes(std::string_view assetName) const {
    if (!m_Zip) return std::nullopt;
    auto it = std::lower_bound(m_Entries.begin(), m_Entries.end(), assetName,
                               [](const auto& entry, std::string_view n) { return entry.first < n; });
    if (it == m_Entries.end() || it->first != assetName) return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_Zip, it->second, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
    if (st.size > MAX_ENTRY_BYTES) {
        Log::Warning("Bundle " + m_Name + ": entry too large: " + it->first);
        return std::nullopt;
    }
    // m_Inflated never exceeds the limit, so the subtraction cannot wrap. With 60 MiB already
    // counted, an entry of 4 MiB is still accepted and one of 5 MiB is refused. Loading the same
    // entry again counts again, as nothing is kept from earlier loads.
    if (st.size > MAX_INFLATED_BYTES - m_Inflated) {
        Log::Warning("Bundle " + m_Name + ": more inflated than a bundle may be; refused " + it->first);
        return std::nullopt;
    }
    m_Inflated += st.size;   // counted before reading: a damaged entry still cost its inflation
    zip_file_t* file = zip_fopen_index(m_Zip, it->second, 0);
    if (!file) return std::nullopt;
    Bytes out(static_cast<std::size_t>(st.size));
    zip_int64_t total = 0;
    // One read may deliver less than was asked for, so reading goes on until the stated size is
    // reached. An early end or an error leaves total short, which fails the check below.
    while (static_cast<zip_uint64_t>(total) < st.size) {
        const zip_int64_t n = zip_fread(file, out.data() + total, st.size - static_cast<zip_uint64_t>(total));
        if (n <= 0) break;
        total += n;
    }
    // Reading past the end tells whether the entry was longer than its header claimed.
    std::uint8_t extra = 0;
    // Only 0 means a proper end here: 1 means there was more data than stated, and a negative
    // value means the read failed.
    const zip_int64_t more = zip_fread(file, &extra, 1);
    const bool ok = static_cast<zip_uint64_t>(total) == st.size && more == 0;
    zip_fclose(file);
    if (!ok) {
        Log::Warning("Bundle " + m_Name + ": damaged entry " + it->first);
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> AssetBundle::LoadText(std::string_view assetName) const {
    auto bytes = LoadBytes(assetName);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void AssetBundleBuilder::Add(std::string assetName, AssetBundle::Bytes bytes) {
    m_Entries.emplace_back(std::move(assetName), std::move(bytes));
}

std::optional<AssetBundle::Bytes> AssetBundleBuilder::Build(std::string* error) const {
    // Sorting a copy leaves the builder as it was, so more assets can be added and Build called
    // again.
    auto entries = m_Entries;
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!BundleNames::IsValidAssetName(entries[i].first)) {
            SetError(error, "unsafe asset name: " + entries[i].first);
            return std::nullopt;
        }
        // After sorting, equal names are neighbours, so comparing each with the one before it
        // finds every repeat.
        if (i > 0 && entries[i].first == entries[i - 1].first) {
            SetError(error, "asset listed twice: " + entries[i].first);
            return std::nullopt;
        }
    }
    // libzip writes archives to files; write to a private temporary file and read it back.
    std::error_code ec;
    if (entries.empty()) {
        SetError(error, "a bundle needs at least one asset");
        return std::nullopt;
    }
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "velmor-bundle-XXXXXX").string();
    // mkstemp replaces the six X's in place, so pattern holds the real file name from here on.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        SetError(error, "cannot create a temporary file");
        return std::nullopt;
    }
    const std::filesystem::path temp = pattern;
    std::FILE* closer = fdopen(fd, "w");
    if (closer) std::fclose(closer);
    int zerrCode = 0;
    // The file already exists, created empty by mkstemp to reserve its name; ZIP_TRUNCATE makes
    // libzip start a new archive in it.
    zip_t* archive = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerrCode);
    if (!archive) {
        std::filesystem::remove(temp, ec);
        SetError(error, "cannot write the archive");
        return std::nullopt;
    }
    for (const auto& [name, bytes] : entries) {
        // The source only borrows the bytes, and libzip reads them when the archive is closed, so
        // entries must outlive zip_close.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // A successful add hands the source to the archive; after a failed one it is still
            // ours to free.
            if (source) zip_source_free(source);
            SetError(error, std::string("cannot add ") + name + ": " + zip_strerror(archive));
            zip_discard(archive);
            std::filesystem::remove(temp, ec);
            return std::nullopt;
        }
        // A fixed time stamp (1 January 2020) keeps the archive's bytes reproducible.
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 1577836800, 0);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    }
    // Compression and writing happen here, so a full disk shows up at this point. A failed close
    // leaves the archive open, hence the discard.
    if (zip_close(archive) != 0) {
        SetError(error, std::string("cannot write the archive: ") + zip_strerror(archive));
        zip_discard(archive);
        std::filesystem::remove(temp, ec);
        return std::nullopt;
    }
    AssetBundle::Bytes out(static_cast<std::size_t>(std::filesystem::file_size(temp, ec)));
    std::ifstream in(temp, std::ios::binary);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    const bool ok = static_cast<bool>(in);
    std::filesystem::remove(temp, ec);
    if (!ok) {
        SetError(error, "cannot read the written archive back");
        return std::nullopt;
    }
    return out;
}

}  // namespace Engine
