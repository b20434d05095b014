#pragma once
// Where the player is: the selected world and level (none for the lobby and
// for a world's own scene), the step of the running change of place, the kind
// of place on screen, and this run's progress. The world and level models
// belong to the catalogue (the coloring board's world excepted); the model
// only points at them. The navigation service is its only writer.
#include <cstdint>
#include <memory>

#include "engine/platform/Clock.h"
#include "framework/mvvm/ObservableModel.h"
#include "game/navigation/SceneTypes.h"
#include "game/navigation/TransitionStates.h"
#include "game/worlds/LevelModel.h"
#include "game/worlds/WorldModel.h"

namespace Game::Navigation {

class NavigationModel : public Framework::Mvvm::ObservableModel {
    ENGINE_TYPE(NavigationModel, Framework::Mvvm::ObservableModel)

public:
    TransitionStates TransitionState = TransitionStates::Idle;
    // Changes only in the step from Wait to End, when the new content is in place.
    SceneTypes SceneType = SceneTypes::Lobby;
    std::shared_ptr<Worlds::WorldModel> World;
    std::shared_ptr<Worlds::LevelModel> Level;
    // Levels finished for the first time in this run.
    int32_t LevelsCompleted = 0;
    // The last selection was a step back (it selected none).
    bool Backwards = false;
    bool CurrentAreaFinished = false;
    // Wall-clock records of the last world and level (de)selection, local time.
    Engine::CalendarTime WorldEnteredDateTime;
    Engine::CalendarTime LevelEnteredDateTime;
};

}  // namespace Game::Navigation
