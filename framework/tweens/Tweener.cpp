/*
 * Plays a run of sequence steps through one manager. StartTweeningSequence turns a request into a
 * list of indices, DequeueFromTweenerSequences starts the step at the read position, and Update
 * advances it, runs its completion action at the end and dequeues again until the run and its
 * repeats are used up. The manager knows whether a step is playing; _isTweening mirrors that for
 * observers and may lag until the next Update.
 */
#include "framework/tweens/Tweener.h"

#include <algorithm>

namespace Framework::Tweens {

void TweenerProperties::DescribeFields(Engine::Fields<TweenerProperties>& fields) {
    fields.Add<&TweenerProperties::SequenceId>("SequenceId")
        .Add<&TweenerProperties::SequenceLength>("SequenceLength")
        .Add<&TweenerProperties::Repeat>("Repeat")
        .Add<&TweenerProperties::EndOnDisable>("EndOnDisable")
        .Add<&TweenerProperties::EndOnStateChange>("EndOnStateChange");
}

void Tweener::DescribeFields(Engine::Fields<Tweener>& fields) {
    fields.Add<&Tweener::_tweenerSO>("_tweenerSO").Add<&Tweener::_tweenerSequences>("_tweenerSequences");
}

void Tweener::DescribeMethods(Engine::Methods<Tweener>& methods) {
    methods.Add<&Tweener::StartTweeningSequenceByName>("StartTweeningSequenceByName")
        .Add<&Tweener::NextTweenStep>("NextTweenStep")
        .Add<&Tweener::StopTween>("StopTween");
}

Tweener::Tweener() {
    Mvvm::IHasObservablesExtension::Publish(*this, "_isTweening", _isTweening,
                                            [] { return std::make_shared<Mvvm::Observable<bool>>(false); });
}
Tweener::~Tweener() = default;

TweenerManager& Tweener::GetTweenerManager() {
    if (!_tweenerManager) _tweenerManager = std::make_unique<TweenerManager>(GetNode());
    return *_tweenerManager;
}

const TweenerSequence* Tweener::CurrentSequence() const {
    if (_tempTweenerSequence < 0 || static_cast<size_t>(_tempTweenerSequence) >= _tweenerSequences.size())
        return nullptr;
    return &_tweenerSequences[static_cast<size_t>(_tempTweenerSequence)];
}

void Tweener::Awake() {
    if (TweenerSO* shared = _tweenerSO.Get()) _tweenerSequences = shared->TweenerSequences();
}

void Tweener::StartTweeningSequence(int32_t sequenceIndex, uint32_t length, int32_t repeat) {
    const size_t count = _tweenerSequences.size();
    // A bad index returns before any state changes, so a run in progress goes on.
    if (count == 0 || (sequenceIndex >= 0 && static_cast<size_t>(sequenceIndex) >= count)) return;
    _tempSequenceIndex = 0;
    _repeatCounter = repeat;
    size_t first = 0;
    size_t runLength = count;
    if (sequenceIndex >= 0) {
        first = static_cast<size_t>(sequenceIndex);
        // Cut to what the list holds: with 5 sequences, index 3 and length 4 give steps 3 and 4.
        // Length 0 leaves an empty run, and a step already playing finishes.
        runLength = std::min<size_t>(length, count - first);
    }
    if (_tempTweenerSequences.size() != runLength) _tempTweenerSequences.resize(runLength);
    for (size_t i = 0; i < runLength; ++i) _tempTweenerSequences[i] = static_cast<int>(first + i);
    DequeueFromTweenerSequences(false);
}

void Tweener::StartTweeningSequenceByName(const std::string& sequenceName) {
    for (size_t i = 0; i < _tweenerSequences.size(); ++i) {
        if (_tweenerSequences[i].name == sequenceName) {
            StartTweeningSequence(static_cast<int32_t>(i), 1, 0);
            return;
        }
    }
}

void Tweener::NextTweenStep() {
    DequeueFromTweenerSequences(false);
}

void Tweener::StopTween(bool callOnComplete) {
    // Asked before the manager stops, because afterwards it no longer reports a playing step; an
    // idle tweener runs no sequence action.
    if (ManagerIsTweening() && callOnComplete) InvokeOnCompleteSequence();
    GetTweenerManager().StopTween(callOnComplete);
}

void Tweener::DequeueFromTweenerSequences(bool calledByUpdate) {
    if (_tempTweenerSequences.empty()) return;
    // Repeat 2 on a run of 3 steps plays 9 steps in total; -1 is never counted down, and a value
    // below -1 acts like 0.
    if (_tempSequenceIndex >= _tempTweenerSequences.size() && (_repeatCounter > 0 || _repeatCounter == -1)) {
        if (_repeatCounter > 0) --_repeatCounter;
        _tempSequenceIndex = 0;
    }
    // Returns before StopTween: asking for the next step during the last one, with no repeats
    // left, leaves that step playing.
    if (_tempSequenceIndex >= _tempTweenerSequences.size()) return;

    // After a natural end the manager is idle, so this does not run the completion action a second
    // time.
    StopTween(true);
    const int stepIndex = _tempTweenerSequences[_tempSequenceIndex++];
    // The list may have been replaced since the run was set up, so the index is checked again.
    if (stepIndex < 0 || static_cast<size_t>(stepIndex) >= _tweenerSequences.size()) return;
    _tempTweenerSequence = stepIndex;
    const TweenerSequence& step = _tweenerSequences[static_cast<size_t>(stepIndex)];

    TweenerManager& manager = GetTweenerManager();
    manager.SetAnimationCurve(step.curve);
    manager.Tween(step.GetDuration(), step.GetDelay()).SetEquation(step.equation);
    _isTweening->Set(true);
    // Begin values are captured now, from where the properties are.
    manager.SetTweenTypes(step.tweenTypeValues);
    // The first step of a run already advances in the frame it starts.
    if (!calledByUpdate && IsActiveAndEnabled()) Update();
}

void Tweener::InvokeOnCompleteSequence() {
    if (const TweenerSequence* step = CurrentSequence()) {
        // A copy: the action may start another run that replaces the list.
        Mvvm::ActionObserver action = step->onCompleteAction;
        action.Invoke();
    }
}

void Tweener::Update() {
    if (ManagerIsTweening()) {
        _tweenerManager->Update();
        if (!_tweenerManager->IsTweening()) {
            InvokeOnCompleteSequence();
            DequeueFromTweenerSequences(true);
        }
    }
    // Tested after the dequeue, so the flag stays true from one step to the next; it also clears
    // after an outside StopTween, which leaves the flag alone.
    if (!ManagerIsTweening() && _isTweening->Value()) _isTweening->Set(false);
}

void Tweener::OnProperties(Properties& properties) {
    StopTween(false);
    _endOnDisable = IsExposed("EndOnDisable") && properties.EndOnDisable;
    _endOnStateChange = IsExposed("EndOnStateChange") && properties.EndOnStateChange;
    // With just SequenceId 2 exposed, sequence 2 plays once; with nothing exposed, the whole list
    // does.
    StartTweeningSequence(IsExposed("SequenceId") ? properties.SequenceId : -1,
                          IsExposed("SequenceLength") ? properties.SequenceLength : 1u,
                          IsExposed("Repeat") ? properties.Repeat : 0);
}

void Tweener::OnPropertiesNull() {
    if (_endOnStateChange && ManagerIsTweening()) StopTween(true);
}

void Tweener::OnDisable() {
    if (_endOnDisable) StopTween(true);
    // A disabled component may get no further Update, so the flag is cleared here.
    if (!ManagerIsTweening() && _isTweening->Value()) _isTweening->Set(false);
}

void Tweener::OnDestroy() {
    // StopTween would create a manager if there were none, so it is called just when one exists.
    if (_tweenerManager) StopTween(true);
    _isTweening->Set(false);
    Super::OnDestroy();
}

}  // namespace Framework::Tweens
