/*
 * Keeps the sound option and, when a sound manager exists, passes it on inverted as the mute
 * state.
 */
#include "account/GameConfig.h"

#include "data/SoundManager.h"

namespace Velmor {

void GameConfig::Sound(bool on) {
    sound = on;
    if (SoundManager* manager = SoundManager::Instance()) manager->mute(!on);
}

}  // namespace Velmor
