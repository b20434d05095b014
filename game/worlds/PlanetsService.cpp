/*
 * Fills the model in the constructor with nested loops: worlds 0 to 3, each holding levels 0 to 8.
 */
#include "game/worlds/PlanetsService.h"

#include <memory>

namespace Game::Worlds {

PlanetsService::PlanetsService() {
    auto& worlds = _model->Worlds->Items;
    worlds.reserve(WORLDS_COUNT);
    for (int32_t worldId = 0; worldId < WORLDS_COUNT; ++worldId) {
        auto world = std::make_shared<WorldModel>();
        world->Id = worldId;
        world->Levels = std::make_shared<WorldModel::LevelList>();
        world->Levels->Items.reserve(LEVELS_PER_WORLD);
        for (int32_t levelId = 0; levelId < LEVELS_PER_WORLD; ++levelId) {
            auto level = std::make_shared<LevelModel>();
            // Ids restart in each world, so only WorldId and Id together tell a level apart.
            level->Id = levelId;
            level->WorldId = worldId;
            world->Levels->Items.push_back(std::move(level));
        }
        worlds.push_back(std::move(world));
    }
}

}  // namespace Game::Worlds
