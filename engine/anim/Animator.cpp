/*
 * Runs a state machine in which each state plays one clip and boolean parameters steer the
 * changes. Every animation step first tests the transitions against the current state, the
 * parameters and the playback's normalised time. The first that holds enters its target state and
 * ends the step; otherwise the current clip advances. Triggers are parameters that a taken
 * transition resets, while bools keep their value.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"

namespace Engine {

namespace detail {
// Defined with the shared list in Animation.cpp; both declarations must keep the same signature to
// link.
void AddAnimated(IAnimated* animated);
void RemoveAnimated(IAnimated* animated);
}  // namespace detail

void AnimatorState::DescribeFields(Fields<AnimatorState>& fields) {
    fields.Add<&AnimatorState::name>("name").Add<&AnimatorState::clip>("clip").Add<&AnimatorState::speed>(
        "speed");
}

void AnimatorCondition::DescribeFields(Fields<AnimatorCondition>& fields) {
    fields.Add<&AnimatorCondition::parameter>("parameter").Add<&AnimatorCondition::mode>("mode");
}

void AnimatorTransition::DescribeFields(Fields<AnimatorTransition>& fields) {
    fields.Add<&AnimatorTransition::from>("from")
        .Add<&AnimatorTransition::to>("to")
        .Add<&AnimatorTransition::conditions>("conditions")
        .Add<&AnimatorTransition::hasExitTime>("hasExitTime")
        .Add<&AnimatorTransition::exitTime>("exitTime");
}

void AnimatorParameter::DescribeFields(Fields<AnimatorParameter>& fields) {
    fields.Add<&AnimatorParameter::name>("name")
        .Add<&AnimatorParameter::trigger>("trigger")
        .Add<&AnimatorParameter::defaultValue>("defaultValue");
}

void Animator::DescribeFields(Fields<Animator>& fields) {
    fields.Add<&Animator::_states>("_states")
        .Add<&Animator::_defaultState>("_defaultState")
        .Add<&Animator::_parameters>("_parameters")
        .Add<&Animator::_transitions>("_transitions");
}

void Animator::Awake() {
    for (const AnimatorParameter& parameter : _parameters) {
        // Triggers start unset whatever their default value says. Values set before Awake are
        // overwritten here.
        _values[parameter.name] = parameter.trigger ? false : parameter.defaultValue;
    }
}

void Animator::OnEnable() {
    detail::AddAnimated(this);
    // The default state is entered only when none is current, so disabling and enabling again
    // resumes the same clip at the same time.
    if (_currentName.empty() && !_defaultState.empty()) Play(_defaultState);
}

void Animator::OnDisable() {
    detail::RemoveAnimated(this);
}

bool* Animator::Parameter(const std::string& name, bool wantTrigger) {
    for (const AnimatorParameter& parameter : _parameters) {
        if (parameter.name == name) {
            // A name of the wrong kind ends the search and gets the same warning as an unknown
            // one.
            if (parameter.trigger != wantTrigger) break;
            return &_values[name];
        }
    }
    Log::Warning("[Animator] {} has no {} parameter \"{}\"", GetNode()->Path(),
                 wantTrigger ? "trigger" : "bool", name);
    return nullptr;
}

void Animator::SetTrigger(const std::string& name) {
    if (bool* value = Parameter(name, true)) *value = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (bool* value = Parameter(name, true)) *value = false;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (bool* stored = Parameter(name, false)) *stored = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = _values.find(name);
    return it != _values.end() && it->second;
}

void Animator::Enter(const AnimatorState& state) {
    _currentName = state.name;
    // A fresh playback drops the old time, event cursor and resolved targets. With no clip the
    // state still becomes current, but its normalised time stays 0.
    _playback = ClipPlayback(state.clip.Get(), GetNode());
    _playback.speed = state.speed;
    _playback.playing = true;
    _playback.Sample();
}

bool Animator::Play(const std::string& name) {
    for (const AnimatorState& state : _states) {
        if (state.name == name) {
            Enter(state);
            return true;
        }
    }
    Log::Warning("[Animator] {} has no state \"{}\"", GetNode()->Path(), name);
    return false;
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    if (!transition.from.empty() && transition.from != _currentName) return false;
    // A transition from any state does not re-enter the state it leads to.
    if (transition.from.empty() && transition.to == _currentName) return false;
    // A transition with neither conditions nor an exit time is never taken; otherwise it would
    // fire on the first step.
    if (transition.conditions.empty() && !transition.hasExitTime) return false;
    // The time counts whole passes, so 1.5 on a looping clip means halfway through the second. A
    // Once clip stops at 1, so a larger exit time is not reached.
    if (transition.hasExitTime && _playback.NormalizedTime() < transition.exitTime) return false;
    for (const AnimatorCondition& condition : transition.conditions) {
        auto it = _values.find(condition.parameter);
        // An unknown parameter reads as false, which fails an If condition and satisfies the
        // opposite mode.
        bool value = it != _values.end() && it->second;
        if (value != (condition.mode == AnimatorConditionMode::If)) return false;
    }
    return true;
}

void Animator::AdvanceAnimation(float deltaTime) {
    // List order is the priority when several transitions hold.
    for (const AnimatorTransition& transition : _transitions) {
        if (!ConditionsHold(transition)) continue;
        // Only triggers named by the taken transition are used up; others stay set for a later
        // step.
        for (const AnimatorCondition& condition : transition.conditions) {
            for (const AnimatorParameter& parameter : _parameters) {
                if (parameter.name == condition.parameter && parameter.trigger)
                    _values[parameter.name] = false;
            }
        }
        Play(transition.to);
        return;  // the new state starts playing next frame
    }
    // A finished Once clip stays at its end, so exit-time transitions can still be taken on later
    // steps.
    if (_playback.playing) _playback.Advance(deltaTime);
}

}  // namespace Engine
