/*
 * Loads the sound table into clip maps split by sound type, then plays from them by creating one
 * audio source per sound. Init must run before playback, since an identifier that is not in the
 * maps plays nothing. One-shots and music share one registry of sources, and both end in the same
 * release step, whether stopped by hand or by timer.
 */
#include "data/SoundManager.h"

#include "assets/ResManager.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/ui/UIButton.h"

#include <boost/json.hpp>

namespace Velmor {

void SoundManager::Init() {
    mAudioData.clear();
    mSoundDic.clear();
    mSoundBGMDic.clear();
    mAudiosources.clear();
    // The hook looks the manager up on each click instead of capturing it, so it does nothing when
    // there is no instance.
    Engine::UIButton::SetClickSoundHook([] {
        if (SoundManager* manager = Instance()) manager->Play_BtnClick();
    });

    auto text = ResManager::Instance().LoadText(TABLE);
    if (!text) return;
    boost::json::error_code ec;
    const boost::json::value table = boost::json::parse(text->text(), ec);
    if (ec || !table.is_array()) {
        Engine::Log::Error(std::string("SoundManager: ") + TABLE + " is not a JSON array");
        return;
    }
    for (const auto& item : table.get_array()) {
        const boost::json::object* object = item.if_object();
        if (!object) continue;
        AudioData data = AudioData::FromJson(*object);
        auto clip = ResManager::Instance().LoadAudio(data.Path);
        if (!clip) {
            Engine::Log::Warning("SoundLoad Error : " + data.ID);
            continue;
        }
        // A repeated identifier ends loading here, keeping the entries before it. Rows whose clip
        // failed to load were skipped earlier and do not count as duplicates.
        if (mAudioData.count(data.ID)) {
            Engine::Log::Error("SoundManager: an item with the same key has already been added: " + data.ID);
            return;
        }
        if (data.Type == SoundType::LOOP) mSoundBGMDic[data.ID] = clip;
        else if (data.Type == SoundType::ONE) mSoundDic[data.ID] = clip;
        mAudioData.emplace(data.ID, std::move(data));
    }
}

std::string SoundManager::Play_One(const std::string& key) {
    auto clip = mSoundDic.find(key);
    if (clip == mSoundDic.end() || mAudiosources.count(key)) return {};
    auto* source = gameObject()->AddComponent<Engine::AudioSource>();
    source->SetClip(clip->second);
    source->SetVolume(mAudioData[key].Volume);
    source->Play();
    Engine::Log::Debug("sound: plays " + key);
    const std::string playKey = "Audio_" + std::to_string(PlayCount);
    mAudiosources[playKey] = source;
    ++PlayCount;
    // Delay lengthens the hold and does not postpone the start: a 2 s clip with Delay 0.3 is
    // released after 2.8 s.
    StartCoroutine(ReleaseAfter(playKey, clip->second->Length() + mAudioData[key].Delay + 0.5f));
    return playKey;
}

// Takes the key by value because the coroutine outlives the caller's string. If the sound was
// stopped meanwhile, Release finds no entry and does nothing.
Engine::Routine SoundManager::ReleaseAfter(std::string playKey, float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    Release(playKey);
}

void SoundManager::Release(const std::string& key) {
    auto it = mAudiosources.find(key);
    if (it == mAudiosources.end()) return;
    if (Engine::AudioSource* source = it->second.Get()) {
        source->Stop();
        Engine::Destroy(source);
    }
    mAudiosources.erase(it);
}

void SoundManager::Stop_One(const std::string& skey) { Release(skey); }

void SoundManager::Play_BGM(const std::string& key) {
    auto clip = mSoundBGMDic.find(key);
    // Asking for the track already registered leaves it running without a restart, and an unknown
    // identifier leaves the current music alone.
    if (clip == mSoundBGMDic.end() || mAudiosources.count(key)) return;
    Stop_BGM();
    auto* source = gameObject()->AddComponent<Engine::AudioSource>();
    source->SetClip(clip->second);
    source->SetLoop(true);
    source->SetVolume(1.0f);
    source->Play();
    Engine::Log::Debug("sound: plays music " + key);
    mAudiosources[key] = source;
    CurrentBGM_ID = key;
}

void SoundManager::Stop_BGM() {
    if (CurrentBGM_ID.empty() || !mAudiosources.count(CurrentBGM_ID)) return;
    Release(CurrentBGM_ID);
    CurrentBGM_ID.clear();
}

void SoundManager::Play_BtnClick() { Play_One(BUTTON); }

void SoundManager::mute(bool status) { Engine::AudioListener::SetVolume(status ? 0.0f : 1.0f); }

}  // namespace Velmor
