#pragma once
// A count the content steps with actions: "_next" adds one to "_int",
// "_previous" takes one away; there are no bounds. A button's "_next" lets a
// binder react to each tap (a counter's every new value).
#include <cstdint>
#include <memory>

#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace Game::Levels {

class CounterObservableBehaviour : public Framework::Mvvm::ObservableBehaviour {
    ENGINE_TYPE(CounterObservableBehaviour, Framework::Mvvm::ObservableBehaviour)

public:
    CounterObservableBehaviour();

    void Next() { _int->Set(_int->Value() + 1); }
    void Previous() { _int->Set(_int->Value() - 1); }

    std::shared_ptr<Framework::Mvvm::Observable<int32_t>> _int;
    std::shared_ptr<Framework::Mvvm::ObservableAction<>> _next;
    std::shared_ptr<Framework::Mvvm::ObservableAction<>> _previous;
};

}  // namespace Game::Levels
