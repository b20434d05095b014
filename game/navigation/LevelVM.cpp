/*
 * Passes data one way, from the level model to the observables, and turns the scene's two actions
 * into a model change or a navigation call.
 */
#include "game/navigation/LevelVM.h"

#include "framework/core/Locator.h"
#include "game/navigation/NavigationService.h"

namespace Game::Navigation {

using Framework::Mvvm::ObservableAction;
using Worlds::LevelModel;
using Worlds::StarAwardStates;

LevelVM::LevelVM() {
    AddObservable("_id", _id);
    AddObservable("_worldId", _worldId);
    AddObservable("_starAwardState", _starAwardState, StarAwardStates::None);
    AddObservable("_setStarAwardState", _setStarAwardState);
    AddObservable("_selectLevel", _selectLevel);
    // The action pointers start empty; AddObservable has to fill them before a handler can be set.
    _setStarAwardState->Set(
        ObservableAction<StarAwardStates>::Handler::Bind<&LevelVM::SetStarAwardState>(this));
    _selectLevel->Set(
        ObservableAction<std::shared_ptr<LevelModel>>::Handler::Bind<&LevelVM::SelectLevel>(this));
}

// Reads the level without a null test, so it counts on a model being set.
void LevelVM::OnModelChange() {
    const std::shared_ptr<LevelModel>& level = Model();
    _id->Set(level->Id);
    _worldId->Set(level->WorldId);
    _starAwardState->Set(level->StarAwardState);
}

void LevelVM::SetStarAwardState(const StarAwardStates& state) {
    const std::shared_ptr<LevelModel>& level = Model();
    if (!level || level->StarAwardState == state) return;
    // Only the model is written here; `_starAwardState` gets its value in OnModelChange.
    level->StarAwardState = state;
    level->RaiseChange();
}

void LevelVM::SelectLevel(const std::shared_ptr<LevelModel>& level) {
    Framework::Locator::Get<NavigationService>()->SelectLevel(level);
}

}  // namespace Game::Navigation
