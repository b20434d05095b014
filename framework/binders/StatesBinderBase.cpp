#include "framework/binders/StatesBinderBase.h"

#include <algorithm>
#include <string>

#include "framework/mvvm/Observable.h"

namespace Framework::Binders {

const Engine::TypeInfo& StatesBinderBase::GetPropertiesType() const { return Engine::TypeOf<Engine::AnyValue>(); }

bool StatesBinderBase::IsExposed(std::string_view propertyName) const {
    return std::find(ExposedProperties.begin(), ExposedProperties.end(), propertyName) != ExposedProperties.end();
}

bool StatesBinderBase::CompareStates(Comparer comparer, int32_t observableState, int32_t observerState) {
    switch (comparer) {
        case Comparer::Equal: return observableState == observerState;
        case Comparer::NotEqual: return observableState != observerState;
        case Comparer::Higher: return observableState > observerState;
        case Comparer::HigherOrEqual: return observableState >= observerState;
        case Comparer::Lower: return observableState < observerState;
        case Comparer::LowerOrEqual: return observableState <= observerState;
    }
    return false;
}

bool StatesBinderBase::EvaluateStates(Evaluator& evaluator, int32_t value) {
    bool holds;
    if (evaluator.Comparer == Comparer::NotEqual) {
        holds = std::all_of(evaluator.States.begin(), evaluator.States.end(),
                            [&](int32_t state) { return CompareStates(Comparer::NotEqual, value, state); });
    } else {
        holds = std::any_of(evaluator.States.begin(), evaluator.States.end(),
                            [&](int32_t state) { return CompareStates(evaluator.Comparer, value, state); });
    }
    evaluator.CurrentState = holds;
    return holds;
}

bool StatesBinderBase::CombineStates(Logic logic, const std::vector<Evaluator>& evaluators) {
    switch (logic) {
        case Logic::AND:
            return std::all_of(evaluators.begin(), evaluators.end(), [](const Evaluator& e) { return e.CurrentState; });
        case Logic::OR:
            return std::any_of(evaluators.begin(), evaluators.end(), [](const Evaluator& e) { return e.CurrentState; });
    }
    return false;
}

bool StatesBinderBase::ObservedValues::Guard() {
    std::vector<Mvvm::Observer>& observers = _binder._observers;
    for (size_t i = 0; i < observers.size(); ++i) {
        Mvvm::Observer& observer = observers[i];
        Mvvm::IObservable* observable = observer.Observable();
        // A trigger does not call a new listener at once, so it cannot hold
        // back the first evaluation.
        if (!observable || (!observable->IsTrigger() && !observer.HasListener())) return false;
        if (i < CACHED) _observables[i] = observable;
    }
    return true;
}

int32_t StatesBinderBase::ObservedValues::Get(size_t index) {
    std::vector<Mvvm::Observer>& observers = _binder._observers;
    if (index >= observers.size()) {
        throw Engine::IndexOutOfRangeError("A case of " + std::string(_binder.GetType().Name()) + " has evaluator " +
                                           std::to_string(index) + " but the binder has only " +
                                           std::to_string(observers.size()) + " observers");
    }
    if (index >= CACHED) {
        Mvvm::IObservable* observable = observers[index].Observable();
        if (!observable) throw Engine::InvalidOperationError("Observer " + std::to_string(index) + " no longer resolves");
        return Read(*observable);
    }
    uint32_t bit = 1u << index;
    if (!(_read & bit)) {
        _values[index] = Read(*_observables[index]);
        _read |= bit;
    }
    return _values[index];
}

int32_t StatesBinderBase::ObservedValues::Read(Mvvm::IObservable& observable) {
    const Engine::TypeInfo& type = observable.GetValueType();
    if (&type == &Engine::TypeOf<int32_t>()) {
        if (auto* typed = dynamic_cast<Mvvm::Observable<int32_t>*>(&observable)) return typed->Value();
    } else if (&type == &Engine::TypeOf<bool>()) {
        // A trigger reads true while it fires.
        if (auto* typed = dynamic_cast<Mvvm::Observable<bool>*>(&observable)) return typed->Value() ? 1 : 0;
    }
    Engine::Variant value = observable.GetValueObject();
    if (value.Is<bool>()) return value.As<bool>() ? 1 : 0;
    // Enumerations read as their underlying value; what is no integer fails here.
    return value.As<int32_t>();
}

bool StatesBinderBase::CaseHolds(PropertiesBase& properties, ObservedValues& values) {
    for (size_t j = 0; j < properties.Evaluators.size(); ++j) {
        EvaluateStates(properties.Evaluators[j], values.Get(j));
    }
    return CombineStates(properties.Logic, properties.Evaluators);
}

}  // namespace Framework::Binders
