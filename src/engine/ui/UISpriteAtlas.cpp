/*
 * Builds sprite sheets, either from a PNG with a JSON description or from raw pixels, and finds
 * their sprites through one shared list. Load, LoadFiles and FromPixels only create a sheet; a
 * name lookup sees it after Register has put it in the list. The list keeps registration order,
 * which decides which sheet wins when two hold a sprite of the same name. The GPU texture is not
 * made at load time: Texture() creates it on demand from the kept bytes or pixels, and again after
 * the device generation changes.
 */
#include "engine/ui/UISpriteAtlas.h"

#include <boost/json.hpp>

#include <algorithm>

#include <fstream>

#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/resource/JsonFields.h"

namespace Engine {

namespace {
// The list is built on the first call, so it can be used whatever the order of static
// initialisation. It takes no lock, and neither do its callers here.
std::vector<std::shared_ptr<UISpriteAtlas>>& Registry() {
    static std::vector<std::shared_ptr<UISpriteAtlas>> atlases;
    return atlases;
}
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
    // Opening at the end makes tellg give the file's size; the seek back to 0 must come before the
    // read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0 || size > (64 << 20)) return false;   // sprite sheets are small; refuse anything huge
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}
}  // namespace

std::shared_ptr<UISpriteAtlas> UISpriteAtlas::Load(std::string name, std::vector<std::uint8_t> png,
                                                   std::string_view json) {
    int w = 0;
    int h = 0;
    // The size is taken from the bytes, so sprite rectangles can be checked below before there is
    // a texture.
    if (!NullRenderDevice::ReadPngSize(png.data(), png.size(), w, h)) {
        Log::Warning("UISpriteAtlas: picture is not a PNG: " + name);
        return nullptr;
    }
    // With an error code, parse reports malformed text through ec instead of throwing.
    boost::system::error_code ec;
    const boost::json::value doc = boost::json::parse(json, ec);
    if (ec || !doc.is_object()) {
        Log::Warning("UISpriteAtlas: description is not a JSON object: " + name);
        return nullptr;
    }
    auto atlas = std::make_shared<UISpriteAtlas>();
    // From here on `name` is moved from, which is why the later warning uses atlas->m_Name.
    atlas->m_Name = std::move(name);
    atlas->m_Png = std::move(png);
    atlas->m_Width = w;
    atlas->m_Height = h;
    if (const boost::json::array* sprites = JsonFields::GetArray(doc.as_object(), "sprites")) {
        for (const boost::json::value& v : *sprites) {
            if (!v.is_object()) continue;
            const boost::json::object& o = v.as_object();
            SpriteData s;
            s.name = JsonFields::GetString(o, "name");
            s.x = JsonFields::GetInt(o, "x");
            s.y = JsonFields::GetInt(o, "y");
            s.width = JsonFields::GetInt(o, "width");
            s.height = JsonFields::GetInt(o, "height");
            // A border that is missing or does not have exactly four entries leaves all four sides
            // at 0.
            if (const boost::json::array* b = JsonFields::GetArray(o, "border"); b != nullptr && b->size() == 4) {
                // The order matches the JSON array: left, bottom, right, top. Even indices are
                // therefore horizontal and limited by the width, odd ones vertical and limited by
                // the height.
                int* fields[4] = {&s.borderLeft, &s.borderBottom, &s.borderRight, &s.borderTop};
                for (std::size_t i = 0; i < 4; ++i) {
                    // Borders lie inside the sprite; anything else (huge, negative, not a number) is cut to it.
                    const double border = JsonFields::ToDouble((*b)[i]);
                    // For a sprite 64 wide, a left border of 100 becomes 64 and one of -3 becomes
                    // 0. NaN fails the `> 0.0` test and also gives 0. The cut is made in double,
                    // because converting an out-of-range double to int is undefined. The width has
                    // not been checked yet, hence the max with 0.
                    const int limit = (i % 2 == 0) ? s.width : s.height;
                    *fields[i] = border > 0.0 ? static_cast<int>(std::min(border, static_cast<double>(std::max(0, limit)))) : 0;
                }
            }
            // Rectangles outside the picture are refused: they would sample garbage.
            const auto right = static_cast<std::int64_t>(s.x) + s.width;
            // Summed in 64 bits: x = 2147483000 with width 1000 would overflow an int and could
            // slip past the comparison with the picture's size.
            const auto bottom = static_cast<std::int64_t>(s.y) + s.height;
            // Touching the edge is allowed: x = 64 with width 64 on a picture 128 wide gives right
            // = 128, which passes. A bad entry is skipped and the rest of the sheet still loads.
            if (s.name.empty() || s.width <= 0 || s.height <= 0 || s.x < 0 || s.y < 0 || right > w || bottom > h) {
                Log::Warning("UISpriteAtlas: bad sprite in " + atlas->m_Name + ": " + s.name);
                continue;
            }
            // When a name occurs twice in one sheet, the later entry replaces the earlier.
            atlas->m_Sprites[s.name] = s;
        }
    }
    return atlas;
}

std::shared_ptr<UISpriteAtlas> UISpriteAtlas::LoadFiles(std::string name, const std::string& pngPath,
                                                        const std::string& jsonPath) {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> text;
    if (!ReadWholeFile(pngPath, bytes) || !ReadWholeFile(jsonPath, text)) {
        Log::Warning("UISpriteAtlas: cannot read " + pngPath + " or " + jsonPath);
        return nullptr;
    }
    // The view carries its length because the buffer has no terminating zero; `text` outlives the
    // call, so the view stays valid throughout.
    return Load(std::move(name), std::move(bytes), std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

// Returns nullptr, without a log line, unless there is exactly one pixel per position. The
// rectangles are stored as given, so the caller must pass ones that fit the picture.
std::shared_ptr<UISpriteAtlas> UISpriteAtlas::FromPixels(std::string name, int width, int height,
                                                         std::vector<Color32> pixels, std::vector<SpriteData> sprites) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return nullptr;
    auto atlas = std::make_shared<UISpriteAtlas>();
    atlas->m_Name = std::move(name);
    atlas->m_Pixels = std::move(pixels);
    atlas->m_Width = width;
    atlas->m_Height = height;
    for (SpriteData& s : sprites) atlas->m_Sprites[s.name] = s;
    return atlas;
}

UISpriteAtlas::~UISpriteAtlas() {
    // A texture id means something only on the device that issued it, so after a device change the
    // old id is dropped rather than destroyed on the new device.
    if (m_Texture && m_Device == Graphics::DeviceGeneration()) Graphics::Device().DestroyTexture(m_Texture.id);
}

TextureInfo UISpriteAtlas::Texture() {
    IRenderDevice& device = Graphics::Device();
    if (m_Texture && m_Device == Graphics::DeviceGeneration()) return m_Texture;
    // Empty m_Pixels marks a sheet that came from a PNG. If the upload yields no texture,
    // m_Texture stays false and the next call tries again.
    m_Texture = m_Pixels.empty() ? Graphics::LoadPicture(m_Png.data(), m_Png.size())
                                 : device.CreateTexture(m_Width, m_Height, m_Pixels.data());
    m_Device = Graphics::DeviceGeneration();
    return m_Texture;
}

// The pointer leads into this sheet's map, so it is good only while the sheet lives.
const UISpriteAtlas::SpriteData* UISpriteAtlas::GetSprite(std::string_view sprite) const {
    auto it = m_Sprites.find(sprite);
    return it == m_Sprites.end() ? nullptr : &it->second;
}

std::vector<std::string> UISpriteAtlas::SpriteNames() const {
    std::vector<std::string> names;
    for (const auto& [name, data] : m_Sprites) names.push_back(name);
    return names;
}

void UISpriteAtlas::Register(std::shared_ptr<UISpriteAtlas> atlas) {
    if (atlas == nullptr) return;
    // Removing any sheet of the same name first keeps names unique, and moves a sheet registered
    // again to the end, where FindSprite looks first. The parameter holds a reference, so the
    // sheet survives its own removal.
    Unregister(atlas->name());
    Registry().push_back(std::move(atlas));
}

// Drops only the list's reference; a sheet held elsewhere lives on.
void UISpriteAtlas::Unregister(std::string_view name) {
    auto& r = Registry();
    std::erase_if(r, [&](const std::shared_ptr<UISpriteAtlas>& a) { return a->name() == name; });
}

std::shared_ptr<UISpriteAtlas> UISpriteAtlas::Find(std::string_view name) {
    for (const auto& a : Registry())
        if (a->name() == name) return a;
    return nullptr;
}

const UISpriteAtlas::SpriteData* UISpriteAtlas::FindSprite(std::string_view atlas, std::string_view sprite,
                                                            UISpriteAtlas** owner) {
    const auto& r = Registry();
    for (auto it = r.rbegin(); it != r.rend(); ++it) {
        if (!atlas.empty() && (*it)->name() != atlas) continue;
        if (const SpriteData* s = (*it)->GetSprite(sprite)) {
            // `owner` is written only on a hit, so callers must not read it after a nullptr result
            // unless they set it beforehand.
            if (owner != nullptr) *owner = it->get();
            return s;
        }
    }
    return nullptr;
}

// Sheets that nobody else holds are destroyed here, and their destructors may call the render
// device.
void UISpriteAtlas::ClearAll() { Registry().clear(); }

}  // namespace Engine
