#pragma once
// The catalogue: the fixed list of worlds, in the lobby's order.
#include <memory>

#include "framework/mvvm/List.h"
#include "framework/mvvm/ObservableModel.h"
#include "game/worlds/WorldModel.h"

namespace Game::Worlds {

class PlanetsModel : public Framework::Mvvm::ObservableModel {
    ENGINE_TYPE(PlanetsModel, Framework::Mvvm::ObservableModel)

public:
    using WorldList = Framework::Mvvm::List<std::shared_ptr<WorldModel>>;

    std::shared_ptr<WorldList> Worlds = std::make_shared<WorldList>();
};

}  // namespace Game::Worlds
