#pragma once
// One world (a planet of the lobby): its id, its levels in order and whether
// every level has a star. The coloring board is a world of its own with no
// level list. The level list is the one view models publish, so a scene's list
// sees the catalogue's own level models.
#include <cstdint>
#include <memory>

#include "framework/mvvm/List.h"
#include "framework/mvvm/ObservableModel.h"
#include "game/worlds/LevelModel.h"

namespace Game::Worlds {

class WorldModel : public Framework::Mvvm::ObservableModel {
    ENGINE_TYPE(WorldModel, Framework::Mvvm::ObservableModel)

public:
    using LevelList = Framework::Mvvm::List<std::shared_ptr<LevelModel>>;

    int32_t Id = 0;
    // None for the coloring board.
    std::shared_ptr<LevelList> Levels;
    bool Completed = false;
};

}  // namespace Game::Worlds
