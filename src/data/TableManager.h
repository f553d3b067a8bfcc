#pragma once
// The game's static tables, loaded once from the resources bundle: the display strings
// ("Table/strings", or the table of the language setting), the fortune cards ("Table/CardInfo")
// and the characters ("Table/Char"). Identifiers are unique: a repeated one stops the loading of
// its table there, and the tables after it are not loaded.
#include "core/Singleton.h"
#include "assets/DisplayLanguage.h"
#include "data/CardInfo.h"
#include "data/CharacterInfo.h"

#include <map>
#include <string>

namespace Velmor {

class TableManager : public Singleton<TableManager> {
public:
    struct StringData {
        std::string ID;
        std::string text;
    };

    static constexpr const char* NOT_DEFINED = "Not Defined String";
    static constexpr const char* DEFAULT_LANGUAGE = DisplayLanguage::DEFAULT;

    // The language of the display strings: "ko" reads "Table/strings", any other "xx" reads
    // "Table/strings_xx" (falling back to "Table/strings" when there is none). The default comes
    // from the environment variable VELMOR_LANGUAGE, else "ko".
    static void SetLanguage(std::string language);
    static std::string Language();

    // Characters, then cards, then strings.
    void Init();
    std::string GetString(const std::string& ID) const;
    // A text of the other tables in the display language: the character names and the card
    // texts are written in Korean and are their own keys in the string table. The text itself
    // when the table has no entry for it.
    std::string Localize(const std::string& text) const;
    const std::map<std::string, CardInfo>& CardInfos() const { return m_CardInfos; }
    const std::map<std::string, CharacterInfo>& CharacterInfos() const { return m_CharacterInfos; }

    std::map<std::string, std::string> Strings;

private:
    friend class Singleton<TableManager>;
    TableManager() = default;

    bool CharacterInfoDicInit();
    bool CardInfoDicInit();
    bool EnumStringInit();

    std::map<std::string, CardInfo> m_CardInfos;
    std::map<std::string, CharacterInfo> m_CharacterInfos;
};

}  // namespace Velmor
