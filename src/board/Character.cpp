/*
 * Drives a player's piece through the Animation found on its child "Character". The constructor
 * finds it and starts the looping idle; Play switches clips at once, while PlayAnimation also
 * starts AfterClip on the owner to finish the sequence. A piece without that child or animation
 * still exists, but plays nothing.
 */
#include "board/Character.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Velmor {

namespace {

// The arguments are taken by value because the routine outlives the PlayAnimation call; references
// to its strings could dangle during the wait.
Engine::Routine AfterClip(float seconds, Engine::Ref<Engine::Animation> anim, std::string clip, std::string after,
                          std::function<void()> callback) {
    co_await Engine::WaitForSeconds(seconds);
    if (callback) callback();
    // Looked up again after the wait, as the animation may be gone by then.
    if (Engine::Animation* a = anim.Get()) a->Play(after);
    Engine::Log::Info("PlayAnimation After " + clip + " / " + after + " / " + std::to_string(Engine::Time::deltaTime()));
}

}  // namespace

Character::Character(Engine::GameObject* object) : mObject(object) {
    Engine::GameObject* model = object != nullptr ? object->Find("Character") : nullptr;
    if (model == nullptr) {
        Engine::Log::Error("obj was null");
        return;
    }
    Engine::Animation* anim = model->GetComponent<Engine::Animation>();
    mAnim = anim;
    if (anim == nullptr) {
        Engine::Log::Error("obj was null");
        return;
    }
    if (auto* idle = anim->GetState("idle1")) idle->wrapMode = Engine::WrapMode::Loop;
    anim->Play("idle1");
}

bool Character::Play(const std::string& clip) {
    Engine::Animation* anim = mAnim.Get();
    return anim != nullptr && anim->Play(clip);
}

void Character::PlayAnimation(const std::string& clip, float delay, const std::string& after,
                              std::function<void()> callback, Engine::Component& owner) {
    (void)delay;
    Engine::Animation* anim = mAnim.Get();
    if (anim == nullptr) {
        // With nothing to play, the callback runs before this call returns, so a caller waiting
        // for it still goes on.
        if (callback) callback();
        return;
    }
    Engine::Log::Info("PlayAnimation " + clip + " / " + after + " / " + std::to_string(Engine::Time::deltaTime()));
    anim->Play(clip);
    const Engine::AnimationClip* c = anim->GetClip(clip);
    // A clip that is not found counts as 0 seconds long, so the callback and `after` are not held
    // back.
    const float length = c != nullptr ? c->length : 0.0f;
    owner.StartCoroutine(AfterClip(length, mAnim, clip, after, std::move(callback)));
}

}  // namespace Velmor
