#pragma once
// The language the player reads ("ko", "en", ...), chosen once at start-up (`--lang`, else the
// environment variable VELMOR_LANGUAGE, else Korean). The string table and the loading screen's
// built-in texts both follow it.
#include <string>

namespace Velmor {

class DisplayLanguage {
public:
    static constexpr const char* DEFAULT = "ko";

    static void Set(std::string language);
    static std::string Get();
    // The name of the resource `base` in the language: `base` itself for Korean, else
    // `base` + "_" + language.
    static std::string Resource(const std::string& base);
};

}  // namespace Velmor
