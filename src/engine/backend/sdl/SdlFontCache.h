#pragma once
// The fonts of the back end, opened once per size, weight and outline. NanumGothic by default (it
// covers Hangul and Latin); its bold face when installed, else the regular face drawn bold.
#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

struct FontStyle;

class SdlFontCache {
public:
    static constexpr const char* DEFAULT_REGULAR = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
    static constexpr const char* DEFAULT_BOLD = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";

    SdlFontCache();
    ~SdlFontCache();
    SdlFontCache(const SdlFontCache&) = delete;
    SdlFontCache& operator=(const SdlFontCache&) = delete;

    // Replaces the font files (closes every open font).
    void SetFiles(const std::string& regular, const std::string& bold);
    // The font for a style, or nullptr when no font file opens (logged once).
    TTF_Font* Get(int size, bool bold, int outline);
    void Clear();

private:
    std::string m_Regular;
    std::string m_Bold;
    bool m_BoldFileOk = true;
    bool m_Failed = false;
    std::map<std::tuple<int, bool, int>, TTF_Font*> m_Fonts;
};

}  // namespace Engine
