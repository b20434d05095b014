#pragma once
// The spinner's own component, on its template: "_elapsedSeconds" counts the
// whole seconds shown (real time, so a paused game still counts) and
// "_cancel" drops every waiting load (LoadingSpinnerService::KillAllProcesses).
#include <memory>

#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace Framework::Assets {

class LoadingSpinner : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(LoadingSpinner, Mvvm::ObservableBehaviour)
public:
    LoadingSpinner() {
        AddObservable("_elapsedSeconds", _elapsedSeconds, 0);
        AddObservable("_cancel", _cancel);
    }

    void Cancel();

    std::shared_ptr<Mvvm::Observable<int32_t>> _elapsedSeconds;
    std::shared_ptr<Mvvm::ObservableAction<void>> _cancel;

protected:
    void Start() override;
    void Update() override;

private:
    double _secondsOnStart = 0;
};

}  // namespace Framework::Assets
