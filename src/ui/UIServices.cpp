#include "ui/UIServices.h"

namespace Velmor {

// Until the strings table and the sound manager are part of the build, every key reads as
// missing and there is no sound to play or mute.
std::string UIServices::GetString(const std::string& key) {
    (void)key;
    return "Not Defined String";
}

void UIServices::PlayButtonClick() {}

void UIServices::SetSoundMute(bool mute) { (void)mute; }

}  // namespace Velmor
