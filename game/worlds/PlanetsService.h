#pragma once
// Owns the catalogue of worlds and levels for the whole run: built once, when
// the locator first creates the service, with every star None and no world
// completed. Progress is never saved: each launch starts afresh.
//   auto worlds = Locator::Get<PlanetsService>()->Model()->Worlds;
#include <cstdint>

#include "framework/mvvm/ModelService.h"
#include "game/worlds/PlanetsModel.h"

namespace Game::Worlds {

class PlanetsService : public Framework::Mvvm::ModelService<PlanetsModel> {
    ENGINE_TYPE(PlanetsService, Framework::Mvvm::ModelService<PlanetsModel>)

public:
    static constexpr int32_t WORLDS_COUNT = 4;
    static constexpr int32_t LEVELS_PER_WORLD = 9;

    PlanetsService();
};

}  // namespace Game::Worlds
