#include "framework/binders/StatesBinderBase.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "framework/mvvm/Observable.h"

namespace Framework::Binders {

const Engine::TypeInfo& StatesBinderBase::GetPropertiesType() const {
    return Engine::TypeOf<Engine::AnyValue>();
}

bool StatesBinderBase::IsExposed(std::string_view propertyName) const {
    return std::find(ExposedProperties.begin(), ExposedProperties.end(), propertyName) !=
           ExposedProperties.end();
}

bool StatesBinderBase::ObservedValues::Guard() {
    std::vector<Mvvm::Observer>& observers = _binder._observers;
    Mvvm::IObservable* found[CACHED];
    for (size_t i = 0; i < observers.size(); ++i) {
        Mvvm::Observer& observer = observers[i];
        Mvvm::IObservable* observable = observer.Observable();
        // A trigger does not call a new listener at once, so it cannot hold
        // back the first evaluation.
        if (!observable || (!observable->IsTrigger() && !observer.HasListener())) return false;
        if (i < CACHED) found[i] = observable;
    }
    // Only observers with a listener (of an integer, bool or enumeration
    // observable) or on a trigger get here, so reading them all cannot fail.
    _count = observers.size();
    for (size_t i = 0; i < _count && i < CACHED; ++i) _values[i] = Read(*found[i]);
    return true;
}

int32_t StatesBinderBase::ObservedValues::GetUncached(size_t index) {
    std::vector<Mvvm::Observer>& observers = _binder._observers;
    if (index >= observers.size()) {
        throw Engine::IndexOutOfRangeError(
            "A case of " + std::string(_binder.GetType().Name()) + " has evaluator " + std::to_string(index) +
            " but the binder has only " + std::to_string(observers.size()) + " observers");
    }
    Mvvm::IObservable* observable = observers[index].Observable();
    if (!observable)
        throw Engine::InvalidOperationError("Observer " + std::to_string(index) + " no longer resolves");
    return Read(*observable);
}

int32_t StatesBinderBase::ObservedValues::Read(Mvvm::IObservable& observable) {
    // The exact types first: cheaper than a cast through the hierarchy.
    if (typeid(observable) == typeid(Mvvm::Observable<int32_t>)) {
        return static_cast<Mvvm::Observable<int32_t>&>(observable).Value();
    }
    if (typeid(observable) == typeid(Mvvm::Observable<bool>)) {
        return static_cast<Mvvm::Observable<bool>&>(observable).Value() ? 1 : 0;
    }
    if (auto* flag = dynamic_cast<Mvvm::Observable<bool>*>(&observable)) {
        return flag->Value() ? 1 : 0;  // a trigger reads true while it fires
    }
    if (auto* number = dynamic_cast<Mvvm::Observable<int32_t>*>(&observable)) return number->Value();
    Engine::Variant value = observable.GetValueObject();
    if (value.Is<bool>()) return value.As<bool>() ? 1 : 0;
    // Enumerations read as their underlying value.
    return value.As<int32_t>();
}

}  // namespace Framework::Binders
