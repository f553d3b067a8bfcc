/*
 * Keeps one process-wide choice; until Set is called, Get reads the environment anew each time.
 */
#include "assets/DisplayLanguage.h"

#include <cstdlib>
#include <optional>

namespace Velmor {
namespace {
std::optional<std::string> g_Language;
}  // namespace

void DisplayLanguage::Set(std::string language) { g_Language = std::move(language); }

std::string DisplayLanguage::Get() {
    if (g_Language) return *g_Language;
    const char* env = std::getenv("VELMOR_LANGUAGE");
    // A variable that is set but empty counts as unset.
    return env != nullptr && *env != '\0' ? env : DEFAULT;
}

std::string DisplayLanguage::Resource(const std::string& base) {
    const std::string language = Get();
    // An empty language, possible through Set, also yields `base`.
    return language.empty() || language == DEFAULT ? base : base + "_" + language;
}

}  // namespace Velmor
