#pragma once
// Publishes whether any of its cases holds, for other components to observe:
// "_state" is true while some case holds, and "_trigger" fires at every
// evaluation in which one does (even when "_state" was already true).
#include <memory>

#include "framework/binders/StatesBinder.h"
#include "framework/mvvm/IHasObservables.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableTrigger.h"

namespace Framework::Binders {

class AndOrLogicalStatesBinder : public StatesBinder<StatesBinderBase::PropertiesBase>,
                                 public Mvvm::IHasObservables {
    ENGINE_TYPE(AndOrLogicalStatesBinder, StatesBinder<StatesBinderBase::PropertiesBase>,
                Mvvm::IHasObservables)

public:
    AndOrLogicalStatesBinder();

    const std::shared_ptr<Mvvm::ObservableTable>& Observables() const override { return _observables; }
    void SetObservables(std::shared_ptr<Mvvm::ObservableTable> observables) override {
        _observables = std::move(observables);
    }

    std::shared_ptr<Mvvm::Observable<bool>> _state;
    std::shared_ptr<Mvvm::ObservableTrigger> _trigger;

protected:
    void OnProperties(PropertiesBase& properties) override;
    void OnPropertiesNull() override;

private:
    std::shared_ptr<Mvvm::ObservableTable> _observables;
};

}  // namespace Framework::Binders
