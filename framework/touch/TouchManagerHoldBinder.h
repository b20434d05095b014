#pragma once
// Holds its node's touch for `_holdTime` seconds to act: while the touch is down
// "_holdPercent" runs from 0 to 1 (a fill or a tint can follow it); when the hold
// fires, "_holdTrigger" fires and the action runs. Sits on a TouchManager's node
// and sets the manager's hold delay when it starts.
#include <memory>

#include "engine/core/Object.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/ActionObserver.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/ObservableTrigger.h"
#include "framework/touch/TouchManager.h"

namespace Framework::Touch {

class TouchManagerHoldBinder : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(TouchManagerHoldBinder, Mvvm::ObservableBehaviour)

public:
    static void DescribeFields(Engine::Fields<TouchManagerHoldBinder>& fields);

    TouchManagerHoldBinder();

    virtual void OnTouchHold();
    float HoldPercent() const { return _holdPercent->Value(); }

    float _holdTime = 1;
    Mvvm::ActionObserver _actionObserver;
    Engine::Ref<TouchManager> _touchManager;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Mvvm::Observable<float>> _holdPercent;
    std::shared_ptr<Mvvm::ObservableTrigger> _holdTrigger;
};

}  // namespace Framework::Touch
