#pragma once
// Evaluates an authored rule of the state ruler ("LEVELS_COMPLETED >= 3 &&
// TIMES_RATED == 0") and publishes the answer as "_result", so content can
// show things on conditions without code. It evaluates when its command
// "_evaluate" is invoked and, with `_evaluateOnEnable`, a little after each
// enabling (one frame, the end of that frame, then `_delayOnEnable` seconds).
#include <memory>
#include <string>

#include "engine/scene/Routine.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace Framework {

class StateRulerBehaviour : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(StateRulerBehaviour, Mvvm::ObservableBehaviour)

public:
    static void DescribeFields(Engine::Fields<StateRulerBehaviour>& fields) {
        fields.Add<&StateRulerBehaviour::_evaluateOnEnable>("_evaluateOnEnable");
        fields.Add<&StateRulerBehaviour::_delayOnEnable>("_delayOnEnable");
        fields.Add<&StateRulerBehaviour::_evaluation>("_evaluation");
    }

    StateRulerBehaviour();

    // "_result" = the rule's value, from the service in the locator. A rule
    // that fails raises its error to the caller and leaves "_result" as it was.
    void Evaluate();

    bool _evaluateOnEnable = false;
    float _delayOnEnable = 0;
    std::string _evaluation;
    std::shared_ptr<Mvvm::Observable<bool>> _result;
    std::shared_ptr<Mvvm::ObservableAction<>> _evaluate;

protected:
    void OnEnable() override;

private:
    Engine::Routine EvaluateAfterEnabling();
};

}  // namespace Framework
