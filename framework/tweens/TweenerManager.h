#pragma once
// The tween clock of one scene node: animates any number of properties of that node
// (and of components on it) together over one duration with one easing equation.
// Its owner advances it once a frame with Update(); calls chain:
//   manager.StopTween(true);
//   TweenerExtensionTransform::MoveToX(manager, 5);   // an operation fills its slot
//   manager.Tween(0.5f, 0.1f).SetCompleteDelegate(done);
// Operations keep one slot per tween-type name for the manager's whole life, so a
// manager that is restarted again and again allocates nothing after its first run.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Delegate.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "framework/core/IUpdate.h"
#include "framework/tweens/EquationEnum.h"
#include "framework/tweens/TweenEquation.h"

namespace Framework::Tweens {

struct TweenTypeValue;

// A frame of many managers reads only the first two cache lines of each (the clock,
// the node binding, the first slot), so the class is aligned to a line and keeps the
// callback lists, further slots and the curve in a separate block made on first use.
// The per-frame path is inline: an owner's loop over its managers compiles into it.
class alignas(64) TweenerManager final : public IUpdate {
public:
    using Callback = Engine::Delegate<void()>;

    struct TweenerAction;

    // The callback of an operation slot: a function and one word of state (the object
    // it writes to, or the captures of a lambda that copy trivially and fit in a
    // pointer). It is copied before each call, so a slot dropped while its action
    // runs leaves the action's state intact. An action needing more state binds a
    // member function of the object that holds it.
    using SlotAction = Engine::InlineFunction<void(TweenerManager&, const TweenerAction&)>;

    // One slot for one kind of operation on this manager, keyed by the hash of the
    // operation's tween-type name. Its action writes begin + diff × Percentage (per
    // channel for colour slots) into the property it stands for. The fields a step
    // reads come first; the whole slot is one cache line.
    struct TweenerAction {
        float begin = 0;
        float diff = 0;
        int32_t nameHashCode = 0;
        bool enabled = false;
        SlotAction action;
        Engine::Color beginColor;
        Engine::Color diffColor;

        // begin + diff × percentage.
        float Value(float percentage) const { return begin + diff * percentage; }
        Engine::Color ColorValue(float percentage) const {
            return Engine::Color(
                beginColor.r + diffColor.r * percentage, beginColor.g + diffColor.g * percentage,
                beginColor.b + diffColor.b * percentage, beginColor.a + diffColor.a * percentage);
        }
    };

    // The slots in creation order, as a view: the first lives inside the manager,
    // further ones in its side block.
    class TweenerActionList {
    public:
        size_t size() const { return _owner->_slotCount; }
        bool empty() const { return _owner->_slotCount == 0; }
        const TweenerAction& operator[](size_t index) const { return _owner->Slot(index); }

    private:
        friend class TweenerManager;
        explicit TweenerActionList(const TweenerManager* owner) : _owner(owner) {}
        const TweenerManager* _owner;
    };

    // Callbacks in an array with free slots left empty. Slots are never compacted:
    // a removal empties its slot and later additions fill the first empty one, so
    // a list that is refilled after every stop stays allocated. A pass looks at the
    // current array on every slot, which makes adding, removing or clearing from
    // inside a callback safe.
    class Actions {
    public:
        void Add(const Callback& callback, int resizeIncrement);
        // Empties the first slot holding an equal callback (same receiver and method).
        void Remove(const Callback& callback);
        void Invoke();
        // Empties every slot; the array stays.
        void Clear();

        size_t Capacity() const { return _actions.size(); }
        size_t Count() const;
        bool Contains(const Callback& callback) const;

    private:
        std::vector<Callback> _actions;
    };

    static constexpr int RESIZE_INCREMENT = 3;
    // A wall-clock frame at least this long is skipped (see Update).
    static constexpr float HITCH_INTERVAL = 0.25f;

    // The key of a tween-type name's slot: 32-bit FNV-1a of its bytes.
    static constexpr int32_t NameHashCode(std::string_view name) {
        uint32_t hash = 2166136261u;
        for (char c : name) {
            hash ^= static_cast<uint8_t>(c);
            hash *= 16777619u;
        }
        return static_cast<int32_t>(hash);
    }

    explicit TweenerManager(Engine::Node* transform = nullptr);
    ~TweenerManager() override;
    TweenerManager(const TweenerManager&) = delete;
    TweenerManager& operator=(const TweenerManager&) = delete;

    // --- the clock
    // Starts (or restarts) the clock; operations and callbacks stay as configured.
    TweenerManager& Tween(float durationInSeconds, float delayInSeconds = 0);
    // Advances one frame by the smoothed frame interval × SpeedMultiplier; also the
    // entry point when the owner registers the manager with the ticker.
    [[gnu::always_inline]] void Update() override {
        if (!_isTweening) return;
        if (TargetLost()) {
            LoseTarget();
            return;
        }
        const float interval = Engine::Time::SmoothDeltaTime();
        // A frame this long on the wall clock is skipped unless the tween is (nearly)
        // instant or over. The unscaled interval is compared: a time scale speeds
        // tweens up but never freezes them.
        if (Engine::Time::UnscaledDeltaTime() >= HITCH_INTERVAL && _timeElapsed < _durationInSeconds &&
            _durationInSeconds > 0.0001f)
            return;
        if (_delayInSeconds > 0) {
            // The overshoot below zero is dropped: time starts on the following frame.
            _delayInSeconds -= interval * _speedMultiplier;
            return;
        }
        _timeElapsed += interval * _speedMultiplier;
        if (_timeElapsed >= _durationInSeconds) {
            Finish();
            return;
        }
        float fraction = Eased(_timeElapsed, _durationInSeconds);
        if (_usesCurve) fraction = CurveAt(fraction);
        _percentage = fraction;
        ApplyStep();
        // A callback may have restarted the tween with no duration: it completes now.
        if (_isTweening && _timeElapsed >= _durationInSeconds) Complete();
    }
    // A routine that updates this manager once a frame until it stops tweening. The
    // manager must outlive the routine: its owner hosts it and stops it first.
    Engine::Routine UpdateEnumerator();
    // Stops the clock; with `callOnComplete` the completion callbacks run. In all
    // cases every slot is disabled and both callback lists are emptied. The
    // animated properties stay where the last step left them.
    void StopTween(bool callOnComplete);
    // Ends a running tween now with its end values applied and its completion run.
    void FastForward();
    // Applies the operations at the eased value of `percentage` (any number, also
    // outside 0..1) without touching the clock; never completes.
    void AffectTweenWithPercentage(float percentage);

    // --- configuration
    // A number that is no equation steps as 0; one beyond 16 bits reads back as -1.
    TweenerManager& SetEquation(EquationEnum equation);
    EquationEnum Equation() const { return static_cast<EquationEnum>(_tweenEquation); }
    // Adds to the update callbacks (the same callback may be added twice).
    TweenerManager& SetUpdateDelegate(const Callback& callback);
    // Adds to the completion callbacks, at most once per callback.
    TweenerManager& SetCompleteDelegate(const Callback& callback);
    // Configures the registered operation named by `value.typeName`; an unknown name
    // logs a warning and changes nothing.
    void SetTweenType(const TweenTypeValue& value);
    TweenerManager& SetTweenTypes(const std::vector<TweenTypeValue>& values);

    // --- operation slots (used by the operations)
    // The slot with that key, enabled; created and appended when there is none. The
    // reference stays valid until the next slot is created.
    TweenerAction& GetTweenerAction(int32_t nameHashCode);
    TweenerAction& GetTweenerActionFloat(int32_t nameHashCode, float begin, float end);
    // Runs the action of every enabled slot that has one, in slot order.
    [[gnu::always_inline]] void InvokeCurrentActions() {
        ++_invokingActions;
        if (_slotCount > 0) {
            InvokeSlot(_firstSlot);
            if (_slotCount > 1) InvokeFurtherSlots();
        }
        --_invokingActions;
        if (_retiredPending && _invokingActions == 0) DropRetiredSlots();
    }
    // Disables every slot (they stay for the next configuration).
    void ClearTweenerActions();
    TweenerActionList TweenerActions() const { return TweenerActionList(this); }

    // --- state
    float TimeElapsed() const { return _timeElapsed; }
    float DurationInSeconds() const { return _durationInSeconds; }
    float DelayInSeconds() const { return _delayInSeconds; }
    bool IsTweening() const { return _isTweening; }
    float Percentage() const { return _percentage; }
    // Passes the value through the curve when the equation is Custom and a curve is set.
    void SetPercentage(float percentage);
    float SpeedMultiplier() const { return _speedMultiplier; }
    void SetSpeedMultiplier(float multiplier) { _speedMultiplier = multiplier; }
    // Used only with the Custom equation: maps the linear fraction to the value used.
    const Engine::AnimationCurve* AnimationCurve() const;
    // Copies the curve (null: none); copying over a curve of as many keys reuses its storage.
    void SetAnimationCurve(const Engine::AnimationCurve* curve);
    void SetAnimationCurve(const Engine::AnimationCurve& curve) { SetAnimationCurve(&curve); }

    // The node the operations change; null once it has been destroyed.
    Engine::Node* Transform() const { return _transform.Get(); }
    // Binding another node drops every slot, since their actions write to the old one.
    void SetTransform(Engine::Node* transform);

    // Handing a list out may add callbacks to it, so from then on every step looks at it.
    Actions& OnUpdateDelegate();
    Actions& OnCompleteDelegate();

private:
    struct Side;

    float Eased(float timeElapsed, float duration) const {
        return TweenEquation::EvaluateEquation(Equation(), timeElapsed, duration);
    }
    // The bound node was destroyed: nothing may touch it any more.
    bool TargetLost() const { return _transform.Lost(); }
    [[gnu::always_inline]] void ApplyStep() {
        if (_updateCallbacksMayRun) {
            RunUpdateCallbacks();
            // A callback may have destroyed the node the slots write to.
            if (TargetLost()) {
                StopTween(false);
                return;
            }
        }
        InvokeCurrentActions();
    }
    [[gnu::always_inline]] void InvokeSlot(const TweenerAction& slot) {
        if (!slot.enabled || !slot.action) return;
        SlotAction action = slot.action;
        action(*this, slot);
    }

    // The out-of-line rest of a frame.
    void LoseTarget();
    void Finish();
    void Complete();
    float CurveAt(float fraction) const;
    void RunUpdateCallbacks();
    void InvokeFurtherSlots();
    void DropRetiredSlots();

    const TweenerAction& Slot(size_t index) const;
    TweenerAction& Slot(size_t index) { return const_cast<TweenerAction&>(std::as_const(*this).Slot(index)); }
    Side& SideBlock();
    void RefreshUsesCurve();
    void ReleaseSlots();

    // First line (with the table pointer): everything a step reads before the slot.
    float _timeElapsed = 0;
    float _durationInSeconds = 0;
    float _delayInSeconds = 0;
    float _speedMultiplier = 1;
    float _percentage = 0;
    int16_t _tweenEquation = static_cast<int16_t>(EquationEnum::CubicEaseOut);
    // Passes of InvokeCurrentActions now running (they nest when an action applies
    // another step).
    uint16_t _invokingActions = 0;
    uint16_t _slotCount = 0;
    bool _isTweening = false;
    // The equation is Custom and a curve is set.
    bool _usesCurve = false;
    // Set once an update callback may have been added; the list is not looked at before.
    bool _updateCallbacksMayRun = false;
    // Slots were dropped while their actions ran and wait for the pass to end.
    bool _retiredPending = false;
    Engine::Ref<Engine::Node> _transform;
    std::unique_ptr<Side> _side;
    // Second line: the first slot.
    TweenerAction _firstSlot;
};

}  // namespace Framework::Tweens
