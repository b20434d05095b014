#include "framework/mvvm/StateRulerBehaviour.h"

#include "framework/core/Locator.h"
#include "framework/core/StateRulerService.h"

namespace Framework {

StateRulerBehaviour::StateRulerBehaviour() {
    AddObservable("_result", _result, false);
    AddObservable("_evaluate", _evaluate);
    _evaluate->Set(Mvvm::ObservableAction<>::Handler::Bind<&StateRulerBehaviour::Evaluate>(this));
}

void StateRulerBehaviour::Evaluate() {
    _result->Set(Locator::Get<StateRulerService>()->Evaluate(_evaluation));
}

void StateRulerBehaviour::OnEnable() {
    if (_evaluateOnEnable) StartRoutine(EvaluateAfterEnabling());
}

Engine::Routine StateRulerBehaviour::EvaluateAfterEnabling() {
    // Waiting lets the services that register counters when their scene
    // starts do so before the rule reads them.
    co_await Engine::NextFrame{};
    co_await Engine::EndOfFrame{};
    co_await Engine::Seconds{_delayOnEnable};
    Evaluate();
}

}  // namespace Framework
