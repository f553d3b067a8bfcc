#pragma once
// What the UI framework and the account layer take from the content managers: display strings
// from the strings table, the button-click sound, and muting the sound manager.
#include <string>

namespace Velmor {

class UIServices {
public:
    // The strings table's text for key, or "Not Defined String" when the key is missing.
    static std::string GetString(const std::string& key);
    static void PlayButtonClick();
    static void SetSoundMute(bool mute);
};

}  // namespace Velmor
