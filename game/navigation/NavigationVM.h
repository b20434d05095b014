#pragma once
// Publishes where the player is to the scenes and turns their actions into
// navigation calls: the place ("_world", "_worldId" (-1 in the lobby),
// "_level", "_sceneType"), the transition step ("_transitionState") and the
// run's progress, with the commands "_back", "_next", "_selectWorld",
// "_selectLevel", "_selectColoringBoard", "_nextTransitionState" and
// "_setCurrentAreaFinished". The commands always reach the service in the
// locator, so any number of these view models may exist at once.
#include "framework/mvvm/ViewModelService.h"
#include "game/navigation/NavigationService.h"

namespace Game::Navigation {

using NavigationVMBase = Framework::Mvvm::ViewModelService<NavigationModel, NavigationService>;

class NavigationVM : public NavigationVMBase {
    ENGINE_TYPE(NavigationVM, NavigationVMBase)

protected:
    void OnModelChange() override;
    void OnServiceInitialized() override;
};

}  // namespace Game::Navigation
