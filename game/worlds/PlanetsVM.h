#pragma once
// The lobby's view of the catalogue: "_worlds", the list of worlds that the
// lobby's pages are made from. It takes the catalogue from the planets service
// when it starts.
#include "framework/mvvm/ViewModelService.h"
#include "game/worlds/PlanetsService.h"

namespace Game::Worlds {

using PlanetsVMBase = Framework::Mvvm::ViewModelService<PlanetsModel, PlanetsService>;

class PlanetsVM : public PlanetsVMBase {
    ENGINE_TYPE(PlanetsVM, PlanetsVMBase)

protected:
    void OnModelChange() override;
    void OnServiceInitialized() override {}
};

}  // namespace Game::Worlds
