#pragma once
// The game's hook into start-up: `Main` calls `Init()` once, right after the
// framework's own services are registered, so a game registers its services.
#include "framework/mvvm/ObservableBehaviour.h"

namespace Framework {

class CustomServices : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(CustomServices, Mvvm::ObservableBehaviour)
public:
    virtual void Init() = 0;
};

}  // namespace Framework
