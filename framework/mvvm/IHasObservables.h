#pragma once
// A component's name table of observables: how components publish values,
// triggers, lists and commands by name ("_ready", "_model") for observers to
// find. ObservableBehaviour implements it; components with another base use
// the same forms through IHasObservablesExtension:
//   IHasObservablesExtension::AddObservable(*this, "_state", _state);
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/TypeInfo.h"
#include "framework/mvvm/IObservable.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ObservableList.h"
#include "framework/mvvm/ObservableTrigger.h"

namespace Framework::Mvvm {

// Names compare exactly (ordinal, case-sensitive).
using ObservableTable = std::map<std::string, std::shared_ptr<IObservable>, std::less<>>;

class IHasObservables {
    ENGINE_INTERFACE(IHasObservables)
public:
    virtual ~IHasObservables() = default;
    // The name table; may be empty (null) for components that publish lazily.
    virtual const std::shared_ptr<ObservableTable>& Observables() const = 0;
    virtual void SetObservables(std::shared_ptr<ObservableTable> observables) = 0;
};

// The publishing forms. Each creates the observable when the field is empty,
// then enters the field's observable in the name table under `name`
// (replacing an earlier entry of that name) and returns it.
class IHasObservablesExtension {
public:
    IHasObservablesExtension() = delete;

    template <class T>
    static std::shared_ptr<Observable<T>> AddObservable(IHasObservables& owner, std::string_view name,
                                                        std::shared_ptr<Observable<T>>& field) {
        return Publish(owner, name, field, [] { return std::make_shared<Observable<T>>(); });
    }
    template <class T>
    static std::shared_ptr<ObservableList<T>> AddObservable(IHasObservables& owner, std::string_view name,
                                                            std::shared_ptr<ObservableList<T>>& field) {
        return Publish(owner, name, field, [] { return std::make_shared<ObservableList<T>>(); });
    }
    template <class T>
    static std::shared_ptr<ObservableAction<T>> AddObservable(IHasObservables& owner, std::string_view name,
                                                              std::shared_ptr<ObservableAction<T>>& field) {
        return Publish(owner, name, field, [] { return std::make_shared<ObservableAction<T>>(); });
    }
    static std::shared_ptr<ObservableTrigger> AddObservable(IHasObservables& owner, std::string_view name,
                                                            std::shared_ptr<ObservableTrigger>& field) {
        return Publish(owner, name, field, [] { return std::make_shared<ObservableTrigger>(); });
    }

    // Creates the owner's name table when it has none, then stores the entry.
    static void AddObservableToDictionary(IHasObservables& owner, std::string_view name,
                                          std::shared_ptr<IObservable> observable);

    template <class O, class Make>
    static std::shared_ptr<O> Publish(IHasObservables& owner, std::string_view name,
                                      std::shared_ptr<O>& field, Make make) {
        if (!field) field = make();
        AddObservableToDictionary(owner, name, field);
        return field;
    }
};

}  // namespace Framework::Mvvm
