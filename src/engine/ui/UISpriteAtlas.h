#pragma once
// A sprite sheet: one picture and named rectangles on it (with 9-slice borders for sprites that
// stretch, like rounded buttons). Sheets load from a PNG and a JSON document
//   {"sprites": [{"name": "btn_blue", "x": 0, "y": 0, "width": 64, "height": 64,
//                 "border": [left, bottom, right, top]}]}
// and are registered by name; sprites are found by name across every registered sheet. The
// picture's bytes are kept, so a sheet follows a change of render device.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/IRenderDevice.h"

namespace Engine {

class UISpriteAtlas {
public:
    struct SpriteData {
        std::string name;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int borderLeft = 0;
        int borderBottom = 0;
        int borderRight = 0;
        int borderTop = 0;

        bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
    };

    // A sheet from PNG bytes and its JSON description; nullptr (logged) when either is unreadable.
    static std::shared_ptr<UISpriteAtlas> Load(std::string name, std::vector<std::uint8_t> png, std::string_view json);
    // The same from a PNG file and its JSON file.
    static std::shared_ptr<UISpriteAtlas> LoadFiles(std::string name, const std::string& pngPath,
                                                    const std::string& jsonPath);
    // A sheet from RGBA pixels made by program.
    static std::shared_ptr<UISpriteAtlas> FromPixels(std::string name, int width, int height,
                                                     std::vector<Color32> pixels, std::vector<SpriteData> sprites);

    static void Register(std::shared_ptr<UISpriteAtlas> atlas);
    static void Unregister(std::string_view name);
    static std::shared_ptr<UISpriteAtlas> Find(std::string_view name);
    // A sprite by name: in the named sheet, or (empty sheet name) in every sheet, last registered first.
    static const SpriteData* FindSprite(std::string_view atlas, std::string_view sprite, UISpriteAtlas** owner);
    static void ClearAll();

    const std::string& name() const { return m_Name; }
    const SpriteData* GetSprite(std::string_view sprite) const;
    std::vector<std::string> SpriteNames() const;
    // The picture on the current device (uploaded on first use after a device change).
    TextureInfo Texture();
    int textureWidth() const { return m_Width; }
    int textureHeight() const { return m_Height; }

    UISpriteAtlas() = default;
    ~UISpriteAtlas();
    UISpriteAtlas(const UISpriteAtlas&) = delete;
    UISpriteAtlas& operator=(const UISpriteAtlas&) = delete;

private:
    std::string m_Name;
    std::vector<std::uint8_t> m_Png;
    std::vector<Color32> m_Pixels;
    int m_Width = 0;
    int m_Height = 0;
    std::map<std::string, SpriteData, std::less<>> m_Sprites;
    TextureInfo m_Texture;
    std::uint64_t m_Device = 0;   // device generation the picture belongs to
};

}  // namespace Engine
