#pragma once
// Turns the pointer events the event system delivers to one node (down, up,
// exit) into a small touch state machine with hold, move, click and
// double-click detection. The state is published as "_state"; five listener
// chains tell the node's binders what happened:
//   manager->SetTouchUpDelegate(Delegate<void()>::Bind<&Door::Open>(door), true)
//          .SetTouchHoldDelegate(Delegate<void()>::Bind<&Door::Lock>(door), true);
// Positions are in scene units: the screen mapped onto ScreenSizeHelper's
// Width × Height with the origin at its centre. Raw positions come from the
// input module's input source, so a replaced source drives touches like a finger.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerHandlers.h"
#include "engine/serialize/FieldTable.h"
#include "engine/serialize/MethodTable.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace Framework::Touch {

class TouchManager : public Mvvm::ObservableBehaviour,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler,
                     public Engine::IPointerExitHandler {
    ENGINE_TYPE(TouchManager, Mvvm::ObservableBehaviour, Engine::IPointerDownHandler,
                Engine::IPointerUpHandler, Engine::IPointerExitHandler)

public:
    enum class States : int32_t { Idle = 0, Down = 1, Up = 2, Click = 3 };
    using Callback = Engine::Delegate<void()>;

    // A touch farther than this from where it went down, after the pointer left
    // the node, is given up.
    static constexpr float EXIT_CANCEL_DISTANCE = 10;
    // Two clicks farther apart than this are not a double click.
    static constexpr float DOUBLE_CLICK_DISTANCE = 30;

    static void DescribeFields(Engine::Fields<TouchManager>& fields);
    static void DescribeMethods(Engine::Methods<TouchManager>& methods);

    TouchManager();

    // Each removes `method` from its chain, then appends it when `add` is set, so a
    // method is never in a chain twice.
    TouchManager& SetTouchDownDelegate(const Callback& method, bool add);
    TouchManager& SetTouchUpDelegate(const Callback& method, bool add);
    TouchManager& SetTouchMoveDelegate(const Callback& method, bool add);
    TouchManager& SetTouchHoldDelegate(const Callback& method, bool add);
    TouchManager& SetTouchExitDelegate(const Callback& method, bool add);

    // The pointer position in scene units: touch 0 when `fingerId` is -1 or only one
    // finger touches, else the finger with that id; the mouse without touches (or
    // without a match).
    static Engine::Vector2 GetTouchPosition(int32_t fingerId);
    // The scene-unit point (depth 0) in this node's local space.
    Engine::Vector2 ToLocal(Engine::Vector2 scenePosition) const;

    // Cancels the current touch: no click, back to Idle (only while Down).
    void InvalidateTouch();

    States State() const { return _state->Value(); }
    void SetState(States state) { _state->Set(state); }
    const std::shared_ptr<Mvvm::Observable<States>>& StateObservable() const { return _state; }
    int32_t FingerId() const { return _fingerId; }
    bool PointerExited() const { return _pointerExited; }
    bool HoldTriggered() const { return _holdTriggered; }

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;
    // The release with the engine's event, or none (a cancelled touch).
    void PointerUp(Engine::PointerEventData* data);

    // Content-set.
    bool disablePointerExitHandler = false;
    bool propagateTouchEvent = false;
    float _movingSensibility = 0;
    float _doubleTapDeltaTime = 0.5f;
    float triggerHoldEventAfterSeconds = 1;

    // The touch as last seen.
    Engine::Vector2 lastTouchUpWorldPosition;
    Engine::Vector2 initialLocalTouchPosition;
    Engine::Vector2 initialWorldTouchPosition;
    Engine::Vector2 currentLocalTouchPosition;
    Engine::Vector2 currentWorldTouchPosition;
    Engine::Vector2 deltaMovementPosition;
    Engine::Vector2 travelVector;
    float lastTimeTouchUp = 0;
    bool isDoubleClick = false;
    float timeHolding = 0;
    // A copy of the event of the last down, up or exit; none after a cancelled touch.
    std::optional<Engine::PointerEventData> currentPointerEventData;
    bool isMoving = false;

protected:
    void Update() override;
    void OnDisable() override;

    virtual void InvokeTouchMoveDelegate() { _onTouchMoveDelegate.Invoke(); }
    virtual void TouchDownInteractionEffect() {}
    virtual void InvokeTouchDownDelegate() { _onTouchDownDelegate.Invoke(); }
    virtual void TouchUpInteractionEffect(bool validTouch) { (void)validTouch; }
    virtual void InvokeTouchUpDelegate() { _onTouchUpDelegate.Invoke(); }

private:
    template <class Handler, class Send>
    void Propagate(Send&& send);

    int32_t _fingerId = 0;
    bool _pointerExited = false;
    bool _holdTriggered = false;
    Engine::Event<> _onTouchDownDelegate;
    Engine::Event<> _onTouchUpDelegate;
    Engine::Event<> _onTouchMoveDelegate;
    Engine::Event<> _onTouchHoldDelegate;
    Engine::Event<> _onTouchExitDelegate;
    std::shared_ptr<Mvvm::Observable<States>> _state;
};

}  // namespace Framework::Touch

ENGINE_ENUM(Framework::Touch::TouchManager::States, Idle, Down, Up, Click)
