/*
 * Runs a state machine in which each state owns a clip and a player for it. LateUpdate steps the
 * current state, applies its pose, sends the crossed events and then takes at most one transition
 * whose conditions hold. Play and transitions both go through Enter, which announces the exit,
 * switches the state and announces the entry. Listeners run in the middle of this work and may
 * change or destroy the animator, so the alive flag and the enter counter are checked before going
 * on.
 */
#include "engine/anim/Animator.h"

#include "engine/log/Log.h"
#include "engine/resource/JsonFields.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace json = boost::json;

namespace {

constexpr std::pair<AnimatorCondition::Mode, const char*> MODE_NAMES[] = {
    {AnimatorCondition::Mode::Equals, "Equals"},
    {AnimatorCondition::Mode::NotEqual, "NotEqual"},
    {AnimatorCondition::Mode::Greater, "Greater"},
    {AnimatorCondition::Mode::Less, "Less"},
    {AnimatorCondition::Mode::Trigger, "Trigger"}};

AnimatorCondition::Mode ModeFromName(const std::string& name) {
    for (const auto& [m, n] : MODE_NAMES)
        if (name == n) return m;
    // An unknown mode name falls back to Equals.
    return AnimatorCondition::Mode::Equals;
}

const char* ModeName(AnimatorCondition::Mode mode) {
    for (const auto& [m, n] : MODE_NAMES)
        if (m == mode) return n;
    return "Equals";
}

}  // namespace

void Animator::AddState(AnimatorStateInfo state) {
    std::string name = state.name;
    if (State* existing = Find(name)) {
        existing->info = std::make_unique<AnimatorStateInfo>(std::move(state));
        // The player points into the replaced info, so it has to be rebuilt with it.
        existing->player = AnimationState(&existing->info->clip);
        if (m_Current == name) {
            // A replaced current state plays on from time 0 without exit or enter notices; the
            // raised count ends a LateUpdate that is still delivering the old clip's events.
            existing->player.SetPlaying(true);
            ++m_EnterCount;
        }
    } else {
        auto s = std::make_unique<State>();
        s->info = std::make_unique<AnimatorStateInfo>(std::move(state));
        s->player = AnimationState(&s->info->clip);
        m_States.push_back(std::move(s));
    }
    if (defaultState.empty()) defaultState = name;
}

void Animator::AddTransition(AnimatorTransition transition) { m_Transitions.push_back(std::move(transition)); }

bool Animator::HasState(const std::string& name) const { return Find(name) != nullptr; }

Animator::State* Animator::Find(const std::string& name) {
    for (auto& s : m_States)
        if (s->info->name == name) return s.get();
    return nullptr;
}

const Animator::State* Animator::Find(const std::string& name) const {
    for (const auto& s : m_States)
        if (s->info->name == name) return s.get();
    return nullptr;
}

void Animator::SetInteger(const std::string& name, int value) { m_Parameters[name] = value; }

int Animator::GetInteger(const std::string& name) const {
    auto it = m_Parameters.find(name);
    // An unset parameter reads as 0, so a condition such as Less than 1 holds before anyone sets
    // it.
    return it == m_Parameters.end() ? 0 : it->second;
}

// A trigger stays set until a transition that tests it is taken or ResetTrigger removes it;
// setting it twice counts once.
void Animator::SetTrigger(const std::string& name) { m_Triggers.insert(name); }
void Animator::ResetTrigger(const std::string& name) { m_Triggers.erase(name); }
bool Animator::IsTriggerSet(const std::string& name) const { return m_Triggers.count(name) != 0; }

const std::string& Animator::currentState() const { return m_Current; }

float Animator::normalizedTime() const {
    const State* s = Find(m_Current);
    return s != nullptr ? s->player.normalizedTime() : 0.0f;
}

// During the exit notices currentState still names the state being left; during the enter notices
// it names the new one. Each notice goes to the callback first and then to the components, and any
// of them may destroy this object, hence the repeated checks.
void Animator::Enter(State* state) {
    std::shared_ptr<bool> alive = AliveFlag();
    if (!m_Current.empty()) {
        std::string leaving = m_Current;
        if (auto callback = onStateExit) callback(leaving);  // a copy: it may replace itself
        if (!*alive) return;
        SendMessage("OnStateExit", leaving);
        if (!*alive) return;
    }
    m_Current = state->info->name;
    ++m_EnterCount;
    // Set before Rewind, which starts at the clip's end when the speed is negative.
    state->player.speed = state->info->speed;
    state->player.Rewind();
    state->player.SetPlaying(true);
    m_Start.Mark();
    state->info->clip.Sample(transform(), state->player.localTime());
    // A copy, so the message names the state entered here even if the callback has already moved
    // on to another.
    std::string entered = m_Current;
    if (auto callback = onStateEnter) callback(entered);
    if (!*alive) return;
    SendMessage("OnStateEnter", entered);
}

bool Animator::Play(const std::string& stateName) {
    State* s = Find(stateName);
    if (s == nullptr) {
        Log::Warning("Animator on \"" + name() + "\": no state \"" + stateName + "\"");
        return false;
    }
    Enter(s);
    return true;
}

bool Animator::Holds(const AnimatorTransition& t, const State& current) const {
    if (!t.from.empty() && t.from != current.info->name) return false;
    if (t.from.empty() && t.to == current.info->name) return false;  // any-state does not re-enter itself
    // The normalized time is unwrapped, so on a looping clip an exit time of 2.5 waits for two and
    // a half passes.
    if (t.hasExitTime && current.player.normalizedTime() < t.exitTime) return false;
    // All conditions must hold; with none, the transition is taken as soon as the checks above
    // pass.
    for (const auto& c : t.conditions) {
        int v = GetInteger(c.parameter);
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::Equals: ok = v == c.value; break;
            case AnimatorCondition::Mode::NotEqual: ok = v != c.value; break;
            case AnimatorCondition::Mode::Greater: ok = v > c.value; break;
            case AnimatorCondition::Mode::Less: ok = v < c.value; break;
            case AnimatorCondition::Mode::Trigger: ok = IsTriggerSet(c.parameter); break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::OnEnable() {
    // Enabling again keeps the current state instead of going back to the default.
    if (m_Current.empty() && !defaultState.empty() && HasState(defaultState)) Play(defaultState);
}

void Animator::LateUpdate() {
    State* current = Find(m_Current);
    if (current == nullptr) return;
    std::vector<AnimationEvent> crossed;
    // The result is not needed: a finished Once clip holds its last pose, and its state stays
    // current until a transition or Play leaves it.
    current->player.Step(m_Start.Step(), crossed);
    current->info->clip.Sample(transform(), current->player.localTime());
    // Receivers may change state, add states or destroy this object: re-check after each.
    std::shared_ptr<bool> alive = AliveFlag();
    const int enterCount = m_EnterCount;
    GameObject* target = gameObject();
    // Events go out before the transitions are tested, so a parameter or trigger set by a receiver
    // can cause a transition in this same update.
    for (const auto& e : crossed) {
        target->SendMessage(e.function, e.argument);
        // The flag comes first, since the counter belongs to an object that may be gone.
        if (!*alive || m_EnterCount != enterCount) return;
    }
    // List order is priority: the first transition that holds and has an existing target wins.
    for (const auto& t : m_Transitions) {
        if (!Holds(t, *current)) continue;
        State* next = Find(t.to);
        // Skipped before its triggers are cleared, so they remain set for later transitions.
        if (next == nullptr) continue;
        // Cleared before Enter, so a trigger that a listener sets again during the switch is kept.
        for (const auto& c : t.conditions)
            if (c.mode == AnimatorCondition::Mode::Trigger) ResetTrigger(c.parameter);
        Enter(next);
        // Leaving the loop is also required because Enter's listeners may have destroyed this
        // object or added transitions, which would invalidate the iteration.
        break;  // one transition per step
    }
}

void Animator::Read(const json::object& o) {
    if (const json::array* states = JsonFields::GetArray(o, "states")) {
        for (const auto& v : *states) {
            const json::object* s = v.if_object();
            if (s == nullptr) continue;
            AnimatorStateInfo info;
            info.name = JsonFields::GetString(*s, "name");
            info.speed = JsonFields::GetFloat(*s, "speed", 1.0f);
            if (const json::object* c = JsonFields::GetObject(*s, "clip")) info.clip = AnimationClip::FromJson(*c);
            // A clip without a name takes its state's name.
            if (info.clip.name.empty()) info.clip.name = info.name;
            // Unnamed states are dropped, because an empty m_Current means that no state is
            // active.
            if (!info.name.empty()) AddState(std::move(info));
        }
    }
    if (const json::array* transitions = JsonFields::GetArray(o, "transitions")) {
        for (const auto& v : *transitions) {
            const json::object* t = v.if_object();
            if (t == nullptr) continue;
            AnimatorTransition tr;
            tr.from = JsonFields::GetString(*t, "from");
            tr.to = JsonFields::GetString(*t, "to");
            tr.hasExitTime = JsonFields::GetBool(*t, "hasExitTime", false);
            tr.exitTime = JsonFields::GetFloat(*t, "exitTime", 1.0f);
            if (const json::array* conds = JsonFields::GetArray(*t, "conditions")) {
                for (const auto& cv : *conds) {
                    const json::object* c = cv.if_object();
                    if (c == nullptr) continue;
                    tr.conditions.push_back({JsonFields::GetString(*c, "parameter"),
                                             ModeFromName(JsonFields::GetString(*c, "mode", "Equals")),
                                             JsonFields::GetInt(*c, "value", 0)});
                }
            }
            // A transition needs a target, while an empty "from" is valid and means any state.
            if (!tr.to.empty()) AddTransition(std::move(tr));
        }
    }
    if (const json::object* params = JsonFields::GetObject(o, "parameters"))
        for (const auto& [key, value] : *params) m_Parameters[std::string(key)] = JsonFields::GetInt(*params, key, 0);
    // Read after the states, so the first added state stays the default when the key is absent.
    defaultState = JsonFields::GetString(o, "defaultState", defaultState);
}

// Saves the setup and the parameter values; the current state, its playback time and pending
// triggers are not written.
void Animator::Write(json::object& o) const {
    o["defaultState"] = defaultState;
    json::object params;
    for (const auto& [k, v] : m_Parameters) params[k] = v;
    o["parameters"] = std::move(params);
    json::array states;
    for (const auto& s : m_States)
        states.emplace_back(json::object{{"name", s->info->name}, {"speed", s->info->speed}, {"clip", s->info->clip.ToJson()}});
    o["states"] = std::move(states);
    json::array transitions;
    for (const auto& t : m_Transitions) {
        json::array conds;
        for (const auto& c : t.conditions)
            conds.emplace_back(json::object{{"parameter", c.parameter}, {"mode", ModeName(c.mode)}, {"value", c.value}});
        transitions.emplace_back(json::object{{"from", t.from},
                                              {"to", t.to},
                                              {"hasExitTime", t.hasExitTime},
                                              {"exitTime", t.exitTime},
                                              {"conditions", std::move(conds)}});
    }
    o["transitions"] = std::move(transitions);
}

}  // namespace Engine
