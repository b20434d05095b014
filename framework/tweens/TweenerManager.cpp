#include "framework/tweens/TweenerManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "framework/tweens/TweenEquation.h"
#include "framework/tweens/TweenTypeValue.h"
#include "framework/tweens/TweenerTypeInitializer.h"

namespace Framework::Tweens {

// --- Actions

void TweenerManager::Actions::Add(const Callback& callback, int resizeIncrement) {
    size_t increment = static_cast<size_t>(std::max(resizeIncrement, 1));
    if (_actions.empty()) {
        _actions.resize(increment);
        _actions[0] = callback;
        return;
    }
    for (Callback& slot : _actions) {
        if (!slot) {
            slot = callback;
            return;
        }
    }
    size_t oldLength = _actions.size();
    _actions.resize(oldLength + increment);
    _actions[oldLength] = callback;
}

void TweenerManager::Actions::Remove(const Callback& callback) {
    for (Callback& slot : _actions) {
        if (slot && slot == callback) {
            slot = nullptr;
            return;
        }
    }
}

void TweenerManager::Actions::Invoke() {
    // The array is read afresh for every slot, and each callback is called through a
    // copy, so a callback may add, remove or clear (itself included) while it runs.
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (!_actions[i]) continue;
        Callback callback = _actions[i];
        callback();
    }
}

void TweenerManager::Actions::Clear() {
    for (Callback& slot : _actions) slot = nullptr;
}

size_t TweenerManager::Actions::Count() const {
    return static_cast<size_t>(std::count_if(_actions.begin(), _actions.end(), [](const Callback& c) { return bool(c); }));
}

bool TweenerManager::Actions::Contains(const Callback& callback) const {
    return std::any_of(_actions.begin(), _actions.end(),
                       [&](const Callback& slot) { return slot && slot == callback; });
}

// --- TweenerActionList

TweenerManager::TweenerAction& TweenerManager::TweenerActionList::Append() {
    TweenerAction* added;
    if (_count == 0) {
        added = &_first;
    } else {
        added = &_more.emplace_back();
    }
    ++_count;
    *added = TweenerAction();
    return *added;
}

void TweenerManager::TweenerActionList::MoveAllTo(std::vector<TweenerAction>& into) {
    for (size_t i = 0; i < _count; ++i) into.push_back(std::move((*this)[i]));
    Release();
}

void TweenerManager::TweenerActionList::Release() {
    _first = TweenerAction();
    std::vector<TweenerAction>().swap(_more);
    _count = 0;
}

// --- TweenerManager

TweenerManager::TweenerManager(Engine::Node* transform) : _transform(transform) {
    TweenerTypeInitializer::EnsureRegistered();
}

TweenerManager& TweenerManager::Tween(float durationInSeconds, float delayInSeconds) {
    _durationInSeconds = durationInSeconds;
    _delayInSeconds = delayInSeconds;
    _timeElapsed = 0;
    _percentage = UsesCurve() ? _animationCurve->Evaluate(0) : 0;
    _isTweening = true;
    return *this;
}

float TweenerManager::Eased(float timeElapsed, float duration) const {
    return TweenEquation::EvaluateEquation(_tweenEquation, timeElapsed, duration);
}

void TweenerManager::Update() {
    if (!_isTweening) return;
    if (TargetLost()) {
        // Completion callbacks usually act on the node too, so none of them runs.
        StopTween(false);
        return;
    }
    const float interval = Engine::Time::SmoothDeltaTime();
    if (_timeElapsed < _durationInSeconds && interval >= HITCH_INTERVAL && _durationInSeconds > 0.0001f) return;
    if (_delayInSeconds > 0) {
        // The overshoot below zero is dropped: time starts on the following frame.
        _delayInSeconds -= interval * _speedMultiplier;
        return;
    }
    _timeElapsed += interval * _speedMultiplier;
    float fraction;
    if (_timeElapsed >= _durationInSeconds) {
        _timeElapsed = _durationInSeconds;
        fraction = 1;
    } else {
        fraction = Eased(_timeElapsed, _durationInSeconds);
    }
    if (UsesCurve()) fraction = _animationCurve->Evaluate(fraction);
    _percentage = fraction;
    ApplyStep();
    // A callback may have stopped or restarted the tween; only a tween still
    // running to its end completes here.
    if (_isTweening && _timeElapsed >= _durationInSeconds) {
        _isTweening = false;
        _onCompleteDelegate.Invoke();
    }
}

void TweenerManager::ApplyStep() {
    if (_onUpdateDelegate.Capacity() > 0) {
        _onUpdateDelegate.Invoke();
        // A callback may have destroyed the node the slots write to.
        if (TargetLost()) {
            StopTween(false);
            return;
        }
    }
    InvokeCurrentActions();
}

Engine::Routine TweenerManager::UpdateEnumerator() {
    while (_isTweening) {
        Update();
        co_await Engine::NextFrame{};
    }
}

void TweenerManager::StopTween(bool callOnComplete) {
    if (_isTweening) {
        _isTweening = false;
        _timeElapsed = _durationInSeconds + 1;
        if (callOnComplete) _onCompleteDelegate.Invoke();
    }
    ClearTweenerActions();
    _onUpdateDelegate.Clear();
    _onCompleteDelegate.Clear();
}

void TweenerManager::FastForward() {
    if (!_isTweening) return;
    _delayInSeconds = 0;
    _timeElapsed = _durationInSeconds + 1;
    Update();
}

void TweenerManager::AffectTweenWithPercentage(float percentage) {
    if (TargetLost()) return;
    float fraction = Eased(percentage, 1);
    if (UsesCurve()) fraction = _animationCurve->Evaluate(fraction);
    _percentage = fraction;
    ApplyStep();
}

TweenerManager& TweenerManager::SetEquation(EquationEnum equation) {
    _tweenEquation = equation;
    return *this;
}

TweenerManager& TweenerManager::SetUpdateDelegate(const Callback& callback) {
    _onUpdateDelegate.Add(callback, RESIZE_INCREMENT);
    return *this;
}

TweenerManager& TweenerManager::SetCompleteDelegate(const Callback& callback) {
    _onCompleteDelegate.Remove(callback);
    _onCompleteDelegate.Add(callback, RESIZE_INCREMENT);
    return *this;
}

void TweenerManager::SetTweenType(const TweenTypeValue& value) {
    const TweenTypeValue::ActionType* entry = TweenTypeValue::Find(value.typeName);
    if (!entry || !entry->action) {
        Engine::Node* node = Transform();
        Engine::Node* parent = node ? node->Parent() : nullptr;
        Engine::Log::Warning("TweenType Name Error: " + value.typeName + " on " + (parent ? parent->Name() : std::string()) +
                             "/" + (node ? node->Name() : std::string()));
        return;
    }
    entry->action(*this, value);
}

TweenerManager& TweenerManager::SetTweenTypes(const std::vector<TweenTypeValue>& values) {
    for (const TweenTypeValue& value : values) SetTweenType(value);
    return *this;
}

TweenerManager::TweenerAction& TweenerManager::GetTweenerAction(int32_t nameHashCode) {
    for (size_t i = 0; i < _tweenerActions.size(); ++i) {
        TweenerAction& slot = _tweenerActions[i];
        if (slot.nameHashCode == nameHashCode) {
            slot.enabled = true;
            return slot;
        }
    }
    TweenerAction& created = _tweenerActions.Append();
    created.nameHashCode = nameHashCode;
    created.enabled = true;
    return created;
}

TweenerManager::TweenerAction& TweenerManager::GetTweenerActionFloat(int32_t nameHashCode, float begin, float end) {
    TweenerAction& slot = GetTweenerAction(nameHashCode);
    slot.begin = begin;
    slot.diff = end - begin;
    return slot;
}

void TweenerManager::InvokeCurrentActions() {
    ++_invokingActions;
    for (size_t i = 0; i < _tweenerActions.size(); ++i) {
        const TweenerAction& slot = _tweenerActions[i];
        if (slot.enabled && slot.action) slot.action(*this, slot);
    }
    if (--_invokingActions == 0 && !_retiredActions.empty()) _retiredActions.clear();
}

void TweenerManager::ClearTweenerActions() {
    for (size_t i = 0; i < _tweenerActions.size(); ++i) _tweenerActions[i].enabled = false;
}

void TweenerManager::SetPercentage(float percentage) {
    _percentage = UsesCurve() ? _animationCurve->Evaluate(percentage) : percentage;
}

void TweenerManager::SetAnimationCurve(const Engine::AnimationCurve* curve) {
    if (!curve) {
        _animationCurve.reset();
    } else if (_animationCurve) {
        if (&*_animationCurve != curve) *_animationCurve = *curve;
    } else {
        _animationCurve.emplace(*curve);
    }
}

void TweenerManager::SetTransform(Engine::Node* transform) {
    if (_transform == transform && _transform.WasAssigned() == (transform != nullptr)) return;
    if (_invokingActions > 0) {
        // An action is running from this list: keep it alive until the pass ends.
        _tweenerActions.MoveAllTo(_retiredActions);
    } else {
        _tweenerActions.Release();
    }
    _transform = transform;
}

}  // namespace Framework::Tweens
