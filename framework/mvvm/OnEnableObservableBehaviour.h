#pragma once
// Publishes whether the component is enabled ("_isEnabled") and whether it
// has started ("_isStarted", set at the end of its first frame), and calls an
// authored command when enabled: on every enabling, or only the first with
// `_callActionOnce`. A command without a handler yet is waited for, frame by
// frame, and called once it has one.
#include <memory>

#include "engine/scene/Routine.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/ActionObserver.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace Framework::Mvvm {

class OnEnableObservableBehaviour : public ObservableBehaviour {
    ENGINE_TYPE(OnEnableObservableBehaviour, ObservableBehaviour)

public:
    static void DescribeFields(Engine::Fields<OnEnableObservableBehaviour>& fields) {
        fields.Add<&OnEnableObservableBehaviour::_callActionOnce>("_callActionOnce");
        fields.Add<&OnEnableObservableBehaviour::_action>("_action");
    }

    OnEnableObservableBehaviour();

    bool _callActionOnce = false;
    ActionObserver _action;
    std::shared_ptr<Observable<bool>> _isEnabled;
    std::shared_ptr<Observable<bool>> _isStarted;
    bool _actionWasInvoked = false;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine MarkStartedAtEndOfFrame();
    Engine::Routine InvokeWhenTheCommandHasAHandler();
};

}  // namespace Framework::Mvvm
