#pragma once
// One world for the scenes: a world's own scene (bound by the world loader
// once the scene has loaded) and each planet of the lobby (bound by the list
// of worlds). Publishes "_id", "_completed" and "_levels", the list that the
// level buttons are made from.
#include <cstdint>
#include <memory>

#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableList.h"
#include "framework/mvvm/ViewModel.h"
#include "game/worlds/WorldModel.h"

namespace Game::Worlds {

class WorldVM : public Framework::Mvvm::ViewModel<WorldModel> {
    ENGINE_TYPE(WorldVM, Framework::Mvvm::ViewModel<WorldModel>)

public:
    WorldVM();

    std::shared_ptr<Framework::Mvvm::Observable<int32_t>> _id;
    std::shared_ptr<Framework::Mvvm::Observable<bool>> _completed;
    std::shared_ptr<Framework::Mvvm::ObservableList<std::shared_ptr<LevelModel>>> _levels;

protected:
    void OnModelChange() override;
};

}  // namespace Game::Worlds
