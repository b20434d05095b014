#pragma once
// One level button of a world's scene, bound by the scene's list of levels:
// "_id", "_worldId" and "_starAwardState", with "_setStarAwardState" (the
// scene turns a new star to Awarded once it has shown it; an equal state
// changes nothing) and "_selectLevel" (opens the level it is given). It sits
// with the navigation, whose service it calls.
#include <cstdint>
#include <memory>

#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ViewModel.h"
#include "game/worlds/LevelModel.h"

namespace Game::Navigation {

class LevelVM : public Framework::Mvvm::ViewModel<Worlds::LevelModel> {
    ENGINE_TYPE(LevelVM, Framework::Mvvm::ViewModel<Worlds::LevelModel>)

public:
    LevelVM();

    // Stores the state in the level and announces it, unless it is the level's state already.
    void SetStarAwardState(const Worlds::StarAwardStates& state);
    // Selects `level` through the navigation service in the locator.
    void SelectLevel(const std::shared_ptr<Worlds::LevelModel>& level);

    std::shared_ptr<Framework::Mvvm::Observable<int32_t>> _id;
    std::shared_ptr<Framework::Mvvm::Observable<int32_t>> _worldId;
    std::shared_ptr<Framework::Mvvm::Observable<Worlds::StarAwardStates>> _starAwardState;
    std::shared_ptr<Framework::Mvvm::ObservableAction<Worlds::StarAwardStates>> _setStarAwardState;
    std::shared_ptr<Framework::Mvvm::ObservableAction<std::shared_ptr<Worlds::LevelModel>>> _selectLevel;

protected:
    void OnModelChange() override;
};

}  // namespace Game::Navigation
