#pragma once
// The level's pause flag "_paused", switched by content events through
// Pause() and Unpause(); the drag-and-drop items observe it.
#include <memory>

#include "engine/serialize/MethodTable.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace Game::Levels {

class PauseObservableBehaviour : public Framework::Mvvm::ObservableBehaviour {
    ENGINE_TYPE(PauseObservableBehaviour, Framework::Mvvm::ObservableBehaviour)

public:
    static void DescribeMethods(Engine::Methods<PauseObservableBehaviour>& methods) {
        methods.Add<&PauseObservableBehaviour::Pause>("Pause").Add<&PauseObservableBehaviour::Unpause>(
            "Unpause");
    }

    PauseObservableBehaviour() { AddObservable("_paused", _paused, false); }

    void Pause() { _paused->Set(true); }
    void Unpause() { _paused->Set(false); }

    std::shared_ptr<Framework::Mvvm::Observable<bool>> _paused;
};

}  // namespace Game::Levels
