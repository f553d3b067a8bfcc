/*
 * Opens fonts on demand and keeps them under size, weight and outline until Clear, SetFiles or
 * destruction closes them. The pointers Get hands out stay owned by the cache, so they must not be
 * used after that.
 */
#include "engine/backend/sdl/SdlFontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/log/Log.h"

namespace Engine {

SdlFontCache::SdlFontCache() : m_Regular(DEFAULT_REGULAR), m_Bold(DEFAULT_BOLD) {
    std::error_code ec;
    m_BoldFileOk = std::filesystem::exists(m_Bold, ec);
}

SdlFontCache::~SdlFontCache() { Clear(); }

void SdlFontCache::SetFiles(const std::string& regular, const std::string& bold) {
    Clear();
    m_Regular = regular;
    m_Bold = bold;
    std::error_code ec;
    m_BoldFileOk = !bold.empty() && std::filesystem::exists(bold, ec);
    m_Failed = false;
}

void SdlFontCache::Clear() {
    for (auto& [key, font] : m_Fonts)
        if (font != nullptr) TTF_CloseFont(font);
    m_Fonts.clear();
}

TTF_Font* SdlFontCache::Get(int size, bool bold, int outline) {
    // Clamping comes before the key is built, so sizes 600 and 512 share one font.
    size = std::clamp(size, 1, 512);
    outline = std::clamp(outline, 0, 16);
    const auto key = std::make_tuple(size, bold, outline);
    if (auto it = m_Fonts.find(key); it != m_Fonts.end()) return it->second;
    // After one failed open, fonts already cached still come back, but no new one is tried until
    // SetFiles resets the flag.
    if (m_Failed) return nullptr;
    const bool boldFace = bold && m_BoldFileOk;
    TTF_Font* font = TTF_OpenFont(boldFace ? m_Bold.c_str() : m_Regular.c_str(), size);
    if (font == nullptr) {
        Log::Error("Font not found: " + (boldFace ? m_Bold : m_Regular) + " (" + TTF_GetError() + ")");
        m_Failed = true;
        return nullptr;
    }
    // Without a bold file the regular face is thickened by style.
    if (bold && !boldFace) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    m_Fonts[key] = font;
    return font;
}

}  // namespace Engine
