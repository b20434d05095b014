#pragma once
// The single owner of where the player is: the lobby, a world, a level of that
// world, or the coloring board (world 99). Every change of place runs the
// transition machine Idle → Start → Wait → End → Idle; the scene content and
// the world loader follow it and ask for each next step. The service also
// counts the levels finished in this run (the state rule "LEVELS_COMPLETED"),
// gives a finished level its star (Pending) and completes a world whose levels
// all have one, and reports time spent and abandoned levels to analytics.
// Each operation ends with one change notification of the model.
//   auto navigation = Locator::Get<NavigationService>();   // created on first request
//   navigation->SelectWorld(world);                         // Start
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/mvvm/ModelService.h"
#include "game/navigation/NavigationModel.h"

namespace Game::Navigation {

class NavigationService : public Framework::Mvvm::ModelService<NavigationModel> {
    ENGINE_TYPE(NavigationService, Framework::Mvvm::ModelService<NavigationModel>)

public:
    static constexpr std::string_view LEVELS_COMPLETED = "LEVELS_COMPLETED";
    static constexpr int32_t COLORING_BOARD_WORLD_ID = 99;

    // Registers "LEVELS_COMPLETED" with the state ruler.
    NavigationService();

    // None goes back to the lobby. The level is kept as it is.
    void SelectWorld(const std::shared_ptr<Worlds::WorldModel>& world);
    // None goes back to the world's own scene.
    void SelectLevel(const std::shared_ptr<Worlds::LevelModel>& level);
    // A fresh world 99 each time: it is not in the catalogue and has no levels.
    void SelectColoringBoard();
    // Leaves the level, else the world, logging the time spent there (and an
    // abandoned level that never had a star). Nothing in the lobby.
    void Back();
    // The next level of the world (the world's scene after its last level), or
    // from a world's scene the next world of the catalogue (nothing at the last).
    void Next();
    void NextTransitionState();
    // Marks the current area finished; a level finished for the first time is
    // counted, its star becomes Pending and its world may become completed.
    void SetCurrentAreaFinished();

    // Whole seconds between two readings of the frame clock's real time.
    static int32_t WholeSecondsBetween(double from, double to);

private:
    void LogTimeSpent(double enteredRealTime, const std::vector<int32_t>& ids);

    // The frame clock's real time at the last world and level selection: the
    // time spent is measured on it, so it is monotonic and follows a fixed
    // step in repeatable runs, whatever the wall clock does.
    double _worldEnteredRealTime = 0;
    double _levelEnteredRealTime = 0;
};

}  // namespace Game::Navigation
