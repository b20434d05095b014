#pragma once
// The component base that publishes observables by name. Subclasses publish
// every name in their constructor, so each exists before any component starts:
//   Main() { AddObservable("_ready", _ready, false); }
//   std::shared_ptr<Observable<bool>> _ready;
#include <memory>
#include <string_view>

#include "engine/scene/Component.h"
#include "framework/mvvm/IHasObservables.h"

namespace Framework::Mvvm {

class ObservableBehaviour : public Engine::Component, public IHasObservables {
    ENGINE_TYPE(ObservableBehaviour, Engine::Component, IHasObservables)

public:
    ObservableBehaviour() : _observables(std::make_shared<ObservableTable>()) {}

    const std::shared_ptr<ObservableTable>& Observables() const override { return _observables; }
    void SetObservables(std::shared_ptr<ObservableTable> observables) override {
        _observables = std::move(observables);
    }

    // The publishing forms (see IHasObservablesExtension); the value and list
    // forms take the initial value of an observable they create.
    template <class T, class D = T>
    std::shared_ptr<Observable<T>> AddObservable(std::string_view name, std::shared_ptr<Observable<T>>& field,
                                                 D defaultValue = ValueTraits<T>::Default()) {
        return IHasObservablesExtension::Publish(
            *this, name, field, [&] { return std::make_shared<Observable<T>>(T(std::move(defaultValue))); });
    }
    template <class T>
    std::shared_ptr<ObservableList<T>> AddObservable(std::string_view name,
                                                     std::shared_ptr<ObservableList<T>>& field,
                                                     std::shared_ptr<List<T>> defaultList = nullptr) {
        return IHasObservablesExtension::Publish(
            *this, name, field, [&] { return std::make_shared<ObservableList<T>>(std::move(defaultList)); });
    }
    template <class T>
    std::shared_ptr<ObservableAction<T>> AddObservable(std::string_view name,
                                                       std::shared_ptr<ObservableAction<T>>& field) {
        return IHasObservablesExtension::AddObservable(*this, name, field);
    }
    std::shared_ptr<ObservableTrigger> AddObservable(std::string_view name,
                                                     std::shared_ptr<ObservableTrigger>& field) {
        return IHasObservablesExtension::AddObservable(*this, name, field);
    }

private:
    std::shared_ptr<ObservableTable> _observables;
};

}  // namespace Framework::Mvvm
