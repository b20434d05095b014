/*
 * Publishes the whole seconds since Start on each Update, and binds the cancel action to the
 * spinner service's KillAllProcesses.
 */
#include "framework/assets/LoadingSpinner.h"

#include <cmath>

#include "engine/scene/Time.h"
#include "framework/assets/LoadingSpinnerService.h"
#include "framework/core/Locator.h"

namespace Framework::Assets {

void LoadingSpinner::Start() {
    _secondsOnStart = Engine::Time::RealtimeSinceStartup();
    _cancel->Set(Mvvm::ObservableAction<void>::Handler::Bind<&LoadingSpinner::Cancel>(this));
}

void LoadingSpinner::Cancel() {
    Locator::Get<LoadingSpinnerService>()->KillAllProcesses();
}

void LoadingSpinner::Update() {
    double elapsed = Engine::Time::RealtimeSinceStartup() - _secondsOnStart;
    // Rounded down, so 2.9 seconds is published as 2.
    _elapsedSeconds->Set(static_cast<int32_t>(std::floor(elapsed)));
}

}  // namespace Framework::Assets
