#pragma once
// Plays short one-shot effects and one looping music track by their identifier in the sound table
// "Table/SoundInfo". Each playing sound has its own audio source on the manager's object,
// registered under a key ("Audio_{n}" for one-shots, the identifier for the music) so it can be
// stopped; a one-shot's source is released after its clip has played. `mute` serves the sound
// option through the global listener volume. Every sound started is logged (debug) by name.
#include "core/MonoSingleton.h"
#include "data/AudioData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

#include <map>
#include <memory>
#include <string>

namespace Velmor {

class SoundManager : public MonoSingleton<SoundManager> {
public:
    static constexpr const char* TABLE = "Table/SoundInfo";
    static constexpr const char* BUTTON = "Button";

    void Init() override;
    // The play key, or "" when `key` is no one-shot sound.
    std::string Play_One(const std::string& key);
    void Stop_One(const std::string& skey);
    void Play_BGM(const std::string& key);
    void Stop_BGM();
    void Play_BtnClick();
    void mute(bool status);

    std::map<std::string, AudioData> mAudioData;
    std::map<std::string, std::shared_ptr<Engine::AudioClip>> mSoundDic;
    std::map<std::string, std::shared_ptr<Engine::AudioClip>> mSoundBGMDic;
    std::map<std::string, Engine::Ref<Engine::AudioSource>> mAudiosources;
    std::string CurrentBGM_ID;
    int PlayCount = 0;

private:
    Engine::Routine ReleaseAfter(std::string playKey, float seconds);
    void Release(const std::string& key);
};

}  // namespace Velmor
