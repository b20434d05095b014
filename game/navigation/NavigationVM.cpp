/*
 * Copies the navigation model into named observables at each model change, and binds named actions
 * to the service once it is ready. Both sides look their targets up by name and value type and
 * skip those that are not found, so a name or type here must agree with its declaration.
 */
#include "game/navigation/NavigationVM.h"

#include <cstdint>
#include <memory>

namespace Game::Navigation {

using Worlds::LevelModel;
using Worlds::WorldModel;

void NavigationVM::OnModelChange() {
    const NavigationModel* model = Model().get();
    if (auto* backwards = Set<bool>("_backwards")) backwards->Set(model->Backwards);
    if (auto* finished = Set<bool>("_currentAreaFinished")) finished->Set(model->CurrentAreaFinished);
    if (auto* world = Set<std::shared_ptr<WorldModel>>("_world")) world->Set(model->World);
    if (auto* worldId = Set<int32_t>("_worldId")) worldId->Set(model->World ? model->World->Id : -1);
    if (auto* completed = Set<int32_t>("_levelsCompleted")) completed->Set(model->LevelsCompleted);
    if (auto* level = Set<std::shared_ptr<LevelModel>>("_level")) level->Set(model->Level);
    // Set after the world and the level, so whatever reacts to the new step finds the new
    // selection already published; the kind of scene follows last.
    if (auto* state = Set<TransitionStates>("_transitionState")) state->Set(model->TransitionState);
    if (auto* sceneType = Set<SceneTypes>("_sceneType")) sceneType->Set(model->SceneType);
}

// The handlers capture nothing and ask for Service() at each call, so they hold no pointer to this
// view model or to a service.
void NavigationVM::OnServiceInitialized() {
    if (auto* back = SetAction("_back")) back->Set([] { Service()->Back(); });
    if (auto* next = SetAction("_next")) next->Set([] { Service()->Next(); });
    if (auto* finish = SetAction("_setCurrentAreaFinished")) {
        finish->Set([] { Service()->SetCurrentAreaFinished(); });
    }
    if (auto* selectWorld = SetAction<std::shared_ptr<WorldModel>>("_selectWorld")) {
        // An empty world is passed on unchanged and means going back to the lobby.
        selectWorld->Set([](const std::shared_ptr<WorldModel>& world) { Service()->SelectWorld(world); });
    }
    if (auto* selectLevel = SetAction<std::shared_ptr<LevelModel>>("_selectLevel")) {
        selectLevel->Set([](const std::shared_ptr<LevelModel>& level) { Service()->SelectLevel(level); });
    }
    if (auto* nextState = SetAction("_nextTransitionState")) {
        nextState->Set([] { Service()->NextTransitionState(); });
    }
    if (auto* coloring = SetAction("_selectColoringBoard")) {
        coloring->Set([] { Service()->SelectColoringBoard(); });
    }
}

}  // namespace Game::Navigation
