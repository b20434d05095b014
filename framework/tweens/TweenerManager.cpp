/*
 * Runs the less frequent half of a tween: starting, ending and stopping the clock, and keeping the
 * slots, callback lists and curve a step uses. Configuration fills slots, Tween resets the clock,
 * and the inline Update then eases the elapsed time into a percentage that the enabled slots read;
 * Finish takes the last step and Complete reports it. StopTween disables the slots and empties the
 * callback lists, so a run is configured after stopping and before it plays. Rarely used state
 * sits in a block made on demand, so code that only reads it checks that it exists first.
 */
#include "framework/tweens/TweenerManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "framework/tweens/TweenEquation.h"
#include "framework/tweens/TweenTypeValue.h"
#include "framework/tweens/TweenerTypeInitializer.h"

namespace Framework::Tweens {

// --- Actions

void TweenerManager::Actions::Add(const Callback& callback, int resizeIncrement) {
    // At least one slot is added, so the writes below have a place to land. With an increment of
    // 3, the first callback makes 3 slots and a fourth grows the array to 6 and takes index 3.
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

// A callback that was added twice needs two removals, since the search stops at the first match.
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
    // A callback whose receiver was destroyed is passed over.
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (!_actions[i] || !_actions[i].IsReceiverAlive()) continue;
        Callback callback = _actions[i];
        callback();
    }
}

void TweenerManager::Actions::Clear() {
    for (Callback& slot : _actions) {
        if (slot) slot = nullptr;
    }
}

size_t TweenerManager::Actions::Count() const {
    return static_cast<size_t>(
        std::count_if(_actions.begin(), _actions.end(), [](const Callback& c) { return bool(c); }));
}

bool TweenerManager::Actions::Contains(const Callback& callback) const {
    return std::any_of(_actions.begin(), _actions.end(),
                       [&](const Callback& slot) { return slot && slot == callback; });
}

// --- TweenerManager

// What most managers never use: kept out of the lines a frame reads.
struct TweenerManager::Side {
    // Slots after the first.
    std::vector<TweenerAction> furtherSlots;
    Actions onUpdateDelegate;
    Actions onCompleteDelegate;
    std::optional<Engine::AnimationCurve> animationCurve;
    // Storage of slots dropped while their actions ran, kept until the pass is over
    // so that a running action's slot stays readable.
    std::vector<std::vector<TweenerAction>> retiredSlots;
};

static_assert(sizeof(TweenerManager::TweenerAction) <= 64, "a slot fits in one cache line");
// The class is aligned to 64 bytes, so its size is a multiple of 64: one byte over 128 makes it
// 192 and stops the build.
static_assert(sizeof(TweenerManager) <= 128,
              "a manager fits in two cache lines: its state and its first slot");

TweenerManager::TweenerManager(Engine::Node* transform) : _transform(transform) {
    TweenerTypeInitializer::EnsureRegistered();
}

// Defined here because the owning pointer can only delete Side where that type is complete.
TweenerManager::~TweenerManager() = default;

TweenerManager::Side& TweenerManager::SideBlock() {
    if (!_side) _side = std::make_unique<Side>();
    return *_side;
}

TweenerManager& TweenerManager::Tween(float durationInSeconds, float delayInSeconds) {
    _durationInSeconds = durationInSeconds;
    _delayInSeconds = delayInSeconds;
    _timeElapsed = 0;
    // A curve need not start at 0, so the starting percentage is read from it. Nothing is applied
    // yet; the properties first change in a later step.
    _percentage = _usesCurve ? CurveAt(0) : 0;
    _isTweening = true;
    return *this;
}

void TweenerManager::LoseTarget() {
    // Completion callbacks usually act on the node too, so none of them runs.
    StopTween(false);
}

void TweenerManager::Finish() {
    _timeElapsed = _durationInSeconds;
    // The end fraction is set directly rather than eased, so without a curve a slot from 2 with
    // diff 3 lands on 5. With a curve its value at 1 decides: a curve ending at 0 brings the
    // property back to 2.
    float fraction = 1;
    if (_usesCurve) fraction = CurveAt(fraction);
    _percentage = fraction;
    ApplyStep();
    // A callback may have stopped or restarted the tween; only a tween still
    // running to its end completes here.
    if (_isTweening && _timeElapsed >= _durationInSeconds) Complete();
}

void TweenerManager::Complete() {
    // Cleared before the callbacks run, so one that calls Tween again leaves the clock running.
    // Slots and callbacks are kept, unlike in StopTween.
    _isTweening = false;
    if (_side) _side->onCompleteDelegate.Invoke();
}

// Call only while _usesCurve is set; that flag guarantees both the side block and the curve, which
// are not checked here.
float TweenerManager::CurveAt(float fraction) const {
    return _side->animationCurve->Evaluate(fraction);
}

void TweenerManager::RunUpdateCallbacks() {
    if (_side) _side->onUpdateDelegate.Invoke();
}

void TweenerManager::InvokeFurtherSlots() {
    // The count is read afresh: an action may add slots or drop them all.
    for (size_t i = 1; i < _slotCount; ++i) InvokeSlot(_side->furtherSlots[i - 1]);
}

void TweenerManager::DropRetiredSlots() {
    _side->retiredSlots.clear();
    _retiredPending = false;
}

// Steps before it waits, and tests the flag after the wait, so a tween restarted by its completion
// callback carries on in the same routine.
Engine::Routine TweenerManager::UpdateEnumerator() {
    while (_isTweening) {
        Update();
        co_await Engine::NextFrame{};
    }
}

// On an idle manager the completion callbacks do not run even when asked for, but the cleanup
// still happens. The cleanup follows the callbacks, so slots and callbacks they configure are
// cleared too.
void TweenerManager::StopTween(bool callOnComplete) {
    if (_isTweening) {
        _isTweening = false;
        _timeElapsed = _durationInSeconds + 1;
        if (callOnComplete && _side) _side->onCompleteDelegate.Invoke();
    }
    ClearTweenerActions();
    if (_side) {
        _side->onUpdateDelegate.Clear();
        _side->onCompleteDelegate.Clear();
    }
}

void TweenerManager::FastForward() {
    if (!_isTweening) return;
    // With a delay left, Update would only count it down and return.
    _delayInSeconds = 0;
    // Time past the end also gets Update beyond its long-frame skip. For a duration of 2 this is
    // 3, which Finish sets back to 2.
    _timeElapsed = _durationInSeconds + 1;
    Update();
}

void TweenerManager::AffectTweenWithPercentage(float percentage) {
    if (TargetLost()) return;
    // A duration of 1 makes the percentage itself the elapsed time, so 0.25 is eased like a
    // quarter of a run.
    float fraction = Eased(percentage, 1);
    if (_usesCurve) fraction = CurveAt(fraction);
    _percentage = fraction;
    ApplyStep();
}

TweenerManager& TweenerManager::SetEquation(EquationEnum equation) {
    // Every equation fits in 16 bits; a number beyond them is no equation either.
    auto value = static_cast<int32_t>(equation);
    // A plain cast would wrap: 70000 would turn into 4464 instead of -1.
    _tweenEquation = value >= INT16_MIN && value <= INT16_MAX ? static_cast<int16_t>(value) : int16_t{-1};
    RefreshUsesCurve();
    return *this;
}

// Caches the test a step would otherwise repeat, so it must run after each change to the equation
// or the curve.
void TweenerManager::RefreshUsesCurve() {
    _usesCurve = Equation() == EquationEnum::Custom && _side && _side->animationCurve.has_value();
}

TweenerManager::Actions& TweenerManager::OnUpdateDelegate() {
    _updateCallbacksMayRun = true;
    return SideBlock().onUpdateDelegate;
}

TweenerManager::Actions& TweenerManager::OnCompleteDelegate() {
    return SideBlock().onCompleteDelegate;
}

TweenerManager& TweenerManager::SetUpdateDelegate(const Callback& callback) {
    OnUpdateDelegate().Add(callback, RESIZE_INCREMENT);
    return *this;
}

TweenerManager& TweenerManager::SetCompleteDelegate(const Callback& callback) {
    Actions& completion = OnCompleteDelegate();
    // Completion leaves the list filled, so without this removal setting the same callback before
    // each restart would run it several times.
    completion.Remove(callback);
    completion.Add(callback, RESIZE_INCREMENT);
    return *this;
}

void TweenerManager::SetTweenType(const TweenTypeValue& value) {
    const TweenTypeValue::ActionType* entry = TweenTypeValue::Find(value.typeName);
    if (!entry || !entry->action) {
        Engine::Node* node = Transform();
        Engine::Node* parent = node ? node->Parent() : nullptr;
        Engine::Log::Warning("TweenType Name Error: " + value.typeName + " on " +
                             (parent ? parent->Name() : std::string()) + "/" +
                             (node ? node->Name() : std::string()));
        return;
    }
    entry->action(*this, value);
}

TweenerManager& TweenerManager::SetTweenTypes(const std::vector<TweenTypeValue>& values) {
    for (const TweenTypeValue& value : values) SetTweenType(value);
    return *this;
}

// The index must be below the slot count; further slots are stored one place lower, so index 3 is
// element 2.
const TweenerManager::TweenerAction& TweenerManager::Slot(size_t index) const {
    return index == 0 ? _firstSlot : _side->furtherSlots[index - 1];
}

// A slot found again keeps its old action, begin and diff, so the caller must set whatever the new
// run changes. Names with equal hashes would share one slot.
TweenerManager::TweenerAction& TweenerManager::GetTweenerAction(int32_t nameHashCode) {
    for (size_t i = 0; i < _slotCount; ++i) {
        TweenerAction& slot = Slot(i);
        if (slot.nameHashCode == nameHashCode) {
            slot.enabled = true;
            return slot;
        }
    }
    // The count has 16 bits, and one more slot would wrap it to 0.
    if (_slotCount == UINT16_MAX)
        throw Engine::InvalidOperationError("a tween manager holds at most 65535 operation slots");
    TweenerAction& created = _slotCount == 0 ? _firstSlot : SideBlock().furtherSlots.emplace_back();
    // The first slot may still hold the contents of a released one, so it is reset before use.
    created = TweenerAction();
    ++_slotCount;
    created.nameHashCode = nameHashCode;
    created.enabled = true;
    return created;
}

TweenerManager::TweenerAction& TweenerManager::GetTweenerActionFloat(int32_t nameHashCode, float begin,
                                                                     float end) {
    TweenerAction& slot = GetTweenerAction(nameHashCode);
    slot.begin = begin;
    // From 10 to 4 the diff is -6, which gives 7 at percentage 0.5.
    slot.diff = end - begin;
    return slot;
}

void TweenerManager::ClearTweenerActions() {
    for (size_t i = 0; i < _slotCount; ++i) Slot(i).enabled = false;
}

// Skips the easing equation and applies nothing; the slots see the value when they are next
// invoked.
void TweenerManager::SetPercentage(float percentage) {
    _percentage = _usesCurve ? CurveAt(percentage) : percentage;
}

const Engine::AnimationCurve* TweenerManager::AnimationCurve() const {
    return _side && _side->animationCurve ? &*_side->animationCurve : nullptr;
}

void TweenerManager::SetAnimationCurve(const Engine::AnimationCurve* curve) {
    if (!curve) {
        if (_side) _side->animationCurve.reset();
    } else if (std::optional<Engine::AnimationCurve>& kept = SideBlock().animationCurve) {
        // The caller may pass back the pointer AnimationCurve() returned, which needs no copy.
        if (&*kept != curve) *kept = *curve;
    } else {
        kept.emplace(*curve);
    }
    // After a reset the flag has to drop, or the next step would read a curve that is gone.
    RefreshUsesCurve();
}

void TweenerManager::ReleaseSlots() {
    // The first slot's contents stay until a new slot takes its place, so an action
    // running from it still reads its own slot.
    _slotCount = 0;
    if (!_side) return;
    if (_invokingActions > 0 && !_side->furtherSlots.empty()) {
        // Moving the vector hands over its buffer, so references into it hold until the outermost
        // pass ends.
        _side->retiredSlots.push_back(std::move(_side->furtherSlots));
        _retiredPending = true;
    }
    // Swapping with an empty vector frees the memory, which clear() would keep.
    std::vector<TweenerAction>().swap(_side->furtherSlots);
}

void TweenerManager::SetTransform(Engine::Node* transform) {
    // A reference that lost its node and one that was never bound both read as null; the second
    // test tells them apart, so binding null after a loss still drops the slots.
    if (_transform == transform && _transform.WasAssigned() == (transform != nullptr)) return;
    ReleaseSlots();
    _transform = transform;
}

}  // namespace Framework::Tweens
