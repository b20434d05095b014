#pragma once
// A small state machine of clips authored in content: states are clips,
// transitions fire on named triggers and bools (and optionally at an exit
// time); `SetTrigger("open")`, `ResetTrigger`, `SetBool`. A trigger stays set
// until a transition uses it or it is reset.
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"

namespace Engine {

enum class AnimatorConditionMode { If = 0, IfNot = 1 };

struct AnimatorState {
    ENGINE_RECORD(AnimatorState, void)
    static void DescribeFields(Fields<AnimatorState>& fields);
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1;
};

// A trigger or bool parameter holds (If) or does not (IfNot).
struct AnimatorCondition {
    ENGINE_RECORD(AnimatorCondition, void)
    static void DescribeFields(Fields<AnimatorCondition>& fields);
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
};

// From `from` ("" = any state) to `to` when every condition holds and, with
// `hasExitTime`, the state has played past `exitTime` (normalised).
struct AnimatorTransition {
    ENGINE_RECORD(AnimatorTransition, void)
    static void DescribeFields(Fields<AnimatorTransition>& fields);
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
};

struct AnimatorParameter {
    ENGINE_RECORD(AnimatorParameter, void)
    static void DescribeFields(Fields<AnimatorParameter>& fields);
    std::string name;
    bool trigger = false;  // false: a bool
    bool defaultValue = false;
};

class Animator : public Component, public IAnimated {
    ENGINE_TYPE(Animator, Component, IAnimated)
public:
    static void DescribeFields(Fields<Animator>& fields);

    // Unknown parameters are reported with a warning and ignored.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Switches to a state at once; false when there is no such state.
    bool Play(const std::string& state);
    const std::string& CurrentState() const { return _currentName; }
    ClipPlayback& CurrentPlayback() { return _playback; }

    void AdvanceAnimation(float deltaTime) override;

    std::vector<AnimatorState> _states;
    std::string _defaultState;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorTransition> _transitions;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool* Parameter(const std::string& name, bool wantTrigger);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void Enter(const AnimatorState& state);

    std::map<std::string, bool> _values;
    std::string _currentName;
    ClipPlayback _playback;
};

}  // namespace Engine

ENGINE_ENUM(Engine::AnimatorConditionMode, If, IfNot)
