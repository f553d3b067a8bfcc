#pragma once
// An animation controller: states (each plays a clip), integer parameters and triggers, and
// transitions between states on parameter conditions (optionally only after the state's clip
// reached an exit time). A trigger stays set until a transition that tests it is taken (which
// consumes it) or it is reset. Clip events go through SendMessage; entering and leaving a state calls the callbacks
// and sends "OnStateEnter" / "OnStateExit" with the state's name. Advances in LateUpdate.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/FrameStart.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {

struct AnimatorCondition {
    enum class Mode { Equals, NotEqual, Greater, Less, Trigger };  // Trigger: the trigger `parameter` is set
    std::string parameter;
    Mode mode = Mode::Equals;
    int value = 0;
};

struct AnimatorTransition {
    std::string from;  // "" = from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized time of the source state
};

struct AnimatorStateInfo {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;
};

class Animator : public Component {
public:
    std::string defaultState;
    std::function<void(const std::string&)> onStateEnter;
    std::function<void(const std::string&)> onStateExit;

    void AddState(AnimatorStateInfo state);  // the first becomes the default when none is set
    void AddTransition(AnimatorTransition transition);
    bool HasState(const std::string& name) const;

    void SetInteger(const std::string& name, int value);  // transitions are checked next step
    int GetInteger(const std::string& name) const;         // 0 for an unknown parameter
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    // Switches to the state now (exit and enter run). False (logged) for an unknown state.
    bool Play(const std::string& state);
    const std::string& currentState() const;
    bool IsInState(const std::string& state) const { return currentState() == state; }
    float normalizedTime() const;

    void Read(const boost::json::object& o);
    void Write(boost::json::object& o) const;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct State {
        std::unique_ptr<AnimatorStateInfo> info;
        AnimationState player;
    };
    State* Find(const std::string& name);
    const State* Find(const std::string& name) const;
    bool Holds(const AnimatorTransition& t, const State& current) const;
    void Enter(State* state);

    std::vector<std::unique_ptr<State>> m_States;  // states never move
    int m_EnterCount = 0;                           // bumped by every state change
    std::vector<AnimatorTransition> m_Transitions;
    std::map<std::string, int> m_Parameters;
    std::set<std::string> m_Triggers;  // set, not yet consumed
    std::string m_Current;
    FrameStart m_Start;
};

}  // namespace Engine
