#pragma once
// The tween clock of one scene node: animates any number of properties of that node
// (and of components on it) together over one duration with one easing equation.
// Its owner advances it once a frame with Update(); calls chain:
//   manager.StopTween(true);
//   TweenerExtensionTransform::MoveToX(manager, 5);   // an operation fills a slot
//   manager.Tween(0.5f, 0.1f).SetCompleteDelegate(done);
// Operations keep one slot per tween-type name for the manager's whole life, so a
// manager that is restarted again and again allocates nothing after its first run.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "framework/core/IUpdate.h"
#include "framework/tweens/EquationEnum.h"

namespace Framework::Tweens {

struct TweenTypeValue;

class TweenerManager final : public IUpdate {
public:
    using Callback = Engine::Delegate<void()>;

    // One slot for one kind of operation on this manager, keyed by the hash of the
    // operation's tween-type name. Its action writes begin + diff × Percentage (per
    // channel for colour slots) into the property it stands for.
    struct TweenerAction;
    using SlotAction = Engine::Delegate<void(TweenerManager&, const TweenerAction&)>;
    struct TweenerAction {
        // The fields an applied step reads come first.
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
            return Engine::Color(beginColor.r + diffColor.r * percentage, beginColor.g + diffColor.g * percentage,
                                 beginColor.b + diffColor.b * percentage, beginColor.a + diffColor.a * percentage);
        }
    };

    // The slots in creation order. Most managers use one or two operations, so the
    // first slot lives inside the manager and only further ones go to the heap.
    class TweenerActionList {
    public:
        size_t size() const { return _count; }
        bool empty() const { return _count == 0; }
        TweenerAction& operator[](size_t index) { return index == 0 ? _first : _more[index - 1]; }
        const TweenerAction& operator[](size_t index) const { return index == 0 ? _first : _more[index - 1]; }
        TweenerAction& Append();
        // Moves every slot to the end of `into` and leaves none (storage released).
        void MoveAllTo(std::vector<TweenerAction>& into);
        void Release();

    private:
        TweenerAction _first;
        std::vector<TweenerAction> _more;
        size_t _count = 0;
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
    // A frame at least this long is skipped (see Update).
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
    TweenerManager(const TweenerManager&) = delete;
    TweenerManager& operator=(const TweenerManager&) = delete;

    // --- the clock
    // Starts (or restarts) the clock; operations and callbacks stay as configured.
    TweenerManager& Tween(float durationInSeconds, float delayInSeconds = 0);
    // Advances one frame by the smoothed frame interval × SpeedMultiplier; also the
    // entry point when the owner registers the manager with the ticker.
    void Update() override;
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
    TweenerManager& SetEquation(EquationEnum equation);
    EquationEnum Equation() const { return _tweenEquation; }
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
    void InvokeCurrentActions();
    // Disables every slot (they stay for the next configuration).
    void ClearTweenerActions();
    const TweenerActionList& TweenerActions() const { return _tweenerActions; }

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
    const Engine::AnimationCurve* AnimationCurve() const { return _animationCurve ? &*_animationCurve : nullptr; }
    // Copies the curve (null: none); copying over a curve of as many keys reuses its storage.
    void SetAnimationCurve(const Engine::AnimationCurve* curve);
    void SetAnimationCurve(const Engine::AnimationCurve& curve) { SetAnimationCurve(&curve); }

    // The node the operations change; null once it has been destroyed.
    Engine::Node* Transform() const { return _transform.Get(); }
    // Binding another node drops every slot, since their actions write to the old one.
    void SetTransform(Engine::Node* transform);

    Actions& OnUpdateDelegate() { return _onUpdateDelegate; }
    Actions& OnCompleteDelegate() { return _onCompleteDelegate; }

private:
    bool UsesCurve() const { return _tweenEquation == EquationEnum::Custom && _animationCurve.has_value(); }
    float Eased(float timeElapsed, float duration) const;
    // The bound node was destroyed: nothing may touch it any more.
    bool TargetLost() const { return _transform.WasAssigned() && !_transform; }
    void ApplyStep();

    // What every Update reads comes first, so a frame of many managers touches as
    // little memory as it can.
    bool _isTweening = false;
    EquationEnum _tweenEquation = EquationEnum::CubicEaseOut;
    float _timeElapsed = 0;
    float _durationInSeconds = 0;
    float _delayInSeconds = 0;
    float _speedMultiplier = 1;
    float _percentage = 0;
    Engine::Ref<Engine::Node> _transform;
    Actions _onUpdateDelegate;
    TweenerActionList _tweenerActions;

    Actions _onCompleteDelegate;
    std::optional<Engine::AnimationCurve> _animationCurve;
    // Slots dropped while their actions ran; kept until the pass is over.
    std::vector<TweenerAction> _retiredActions;
    int _invokingActions = 0;
};

}  // namespace Framework::Tweens
