#include "account/GameConfig.h"

#include "ui/UIServices.h"

namespace Velmor {

void GameConfig::Sound(bool on) {
    sound = on;
    UIServices::SetSoundMute(!on);
}

}  // namespace Velmor
