/*
 * Edits the shared model in place and raises its change last, so a listener finds the fields of a
 * selection set together. Back, Next and SelectColoringBoard only choose a target and hand it to
 * SelectWorld or SelectLevel, which put the transition at Start. From there each call of
 * NextTransitionState moves it one step, and the kind of scene catches up with the selection on
 * leaving Wait.
 */
#include "game/navigation/NavigationService.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/scene/Time.h"
#include "framework/analytics/IAnalyticsService.h"
#include "framework/analytics/ProgressionEvent.h"
#include "framework/core/Locator.h"
#include "framework/core/StateRulerService.h"
#include "game/navigation/TimeSpentEvent.h"
#include "game/worlds/PlanetsService.h"

namespace Game::Navigation {

using Framework::Locator;
using Framework::Analytics::IAnalyticsService;
using Worlds::LevelModel;
using Worlds::StarAwardStates;
using Worlds::WorldModel;

namespace {

// The index of `item` in `items` by identity, -1 when it is not there.
template <class T>
std::ptrdiff_t IndexOf(const std::vector<std::shared_ptr<T>>& items, const std::shared_ptr<T>& item) {
    // Compares pointers, so another model with the same id is not found.
    auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : std::distance(items.begin(), found);
}

// Analytics is registered at start-up; before that (and in tools) nothing is reported.
std::shared_ptr<IAnalyticsService> Analytics() {
    return Locator::Exists<IAnalyticsService>() ? Locator::Get<IAnalyticsService>() : nullptr;
}

}  // namespace

NavigationService::NavigationService() {
    // The function holds the model, not the service, so it stays valid as long as the ruler keeps it.
    Locator::Get<Framework::StateRulerService>()->AddEvaluation(
        LEVELS_COMPLETED, [model = _model] { return model->LevelsCompleted; });
}

void NavigationService::SelectWorld(const std::shared_ptr<WorldModel>& world) {
    _model->CurrentAreaFinished = false;
    _model->Backwards = world == nullptr;
    _model->World = world;
    // Set whatever the current step is: a selection made during Wait sends the running change back
    // to Start.
    _model->TransitionState = TransitionStates::Start;
    _model->WorldEnteredDateTime = Engine::Clock::LocalNow();
    _worldEnteredRealTime = Engine::Time::RealtimeSinceStartup();
    _model->RaiseChange();
}

// Leaves the world's entry time alone, so time in a world includes its levels. With the world
// entered at 10 s, a level at 30 s, and Back called at 50 s and 60 s, the level logs 20 seconds
// and the world 50.
void NavigationService::SelectLevel(const std::shared_ptr<LevelModel>& level) {
    _model->CurrentAreaFinished = false;
    _model->Backwards = level == nullptr;
    _model->Level = level;
    _model->TransitionState = TransitionStates::Start;
    _model->LevelEnteredDateTime = Engine::Clock::LocalNow();
    _levelEnteredRealTime = Engine::Time::RealtimeSinceStartup();
    _model->RaiseChange();
}

// Goes through SelectWorld and so runs the same transition as a catalogue world;
// NextTransitionState tells the board apart by its id alone.
void NavigationService::SelectColoringBoard() {
    auto board = std::make_shared<WorldModel>();
    board->Id = COLORING_BOARD_WORLD_ID;
    SelectWorld(board);
}

void NavigationService::Back() {
    const std::shared_ptr<LevelModel> level = _model->Level;
    const std::shared_ptr<WorldModel> world = _model->World;
    if (level) {
        int32_t worldId = world ? world->Id : -1;
        // Must be tested before SelectLevel, which clears CurrentAreaFinished. A level that
        // already has a star and is left halfway reports its time but no Fail.
        if (!_model->CurrentAreaFinished && level->StarAwardState == StarAwardStates::None) {
            if (auto analytics = Analytics()) {
                analytics->LogProgression(Framework::Analytics::ProgressionEvent(
                    Framework::Analytics::ProgressionStatus::Fail, worldId, level->Id));
            }
        }
        // Logged before the selection, because SelectLevel restarts the entry time and the stay
        // would then measure about zero.
        LogTimeSpent(_levelEnteredRealTime, {worldId, level->Id});
        SelectLevel(nullptr);
    } else if (world) {
        LogTimeSpent(_worldEnteredRealTime, {world->Id});
        SelectWorld(nullptr);
    }
}

void NavigationService::Next() {
    const std::shared_ptr<WorldModel> world = _model->World;
    if (!world) return;
    if (const std::shared_ptr<LevelModel> level = _model->Level) {
        std::shared_ptr<LevelModel> next;
        if (world->Levels) {
            const auto& levels = world->Levels->Items;
            // In a world of three levels, index 2 gives 3, which is out of range and leaves `next`
            // empty. A level that is not in the list gives -1 + 1 = 0, the first level.
            auto following = static_cast<size_t>(IndexOf(levels, level) + 1);
            if (following < levels.size()) next = levels[following];
        }
        // An empty `next` also sets Backwards, just as leaving the level through Back does.
        SelectLevel(next);
        return;
    }
    // The coloring board is not in the catalogue: its index -1 leads to the first world.
    const auto& worlds = Locator::Get<Worlds::PlanetsService>()->Model()->Worlds->Items;
    auto following = static_cast<size_t>(IndexOf(worlds, world) + 1);
    if (following < worlds.size()) SelectWorld(worlds[following]);
}

void NavigationService::NextTransitionState() {
    switch (_model->TransitionState) {
        // A call in Idle starts a change of place with the selection as it stands.
        case TransitionStates::Idle:
            _model->TransitionState = TransitionStates::Start;
            break;
        case TransitionStates::Start:
            _model->TransitionState = TransitionStates::Wait;
            break;
        case TransitionStates::Wait:
            _model->TransitionState = TransitionStates::End;
            // The level is tested first because its world stays selected during play; the other
            // way round, a level would be shown as a World scene.
            if (_model->Level) {
                _model->SceneType = SceneTypes::Level;
            } else if (_model->World) {
                _model->SceneType =
                    _model->World->Id == COLORING_BOARD_WORLD_ID ? SceneTypes::Coloring : SceneTypes::World;
            } else {
                _model->SceneType = SceneTypes::Lobby;
            }
            break;
        case TransitionStates::End:
            _model->TransitionState = TransitionStates::Idle;
            break;
    }
    _model->RaiseChange();
}

void NavigationService::SetCurrentAreaFinished() {
    _model->CurrentAreaFinished = true;
    const std::shared_ptr<LevelModel> level = _model->Level;
    // Guards the count against repeats: the first call makes the star Pending, so a second call or
    // a replay only marks the area finished.
    if (level && level->StarAwardState == StarAwardStates::None) {
        ++_model->LevelsCompleted;
        // Set before the check of the whole world below, which would otherwise still see this
        // level without a star.
        level->StarAwardState = StarAwardStates::Pending;
        level->RaiseChange();
        const std::shared_ptr<WorldModel> world = _model->World;
        if (world && world->Levels) {
            const auto& levels = world->Levels->Items;
            // Pending counts as much as Awarded, so the world completes before the scene has shown
            // the last star. An empty entry in the list keeps it incomplete.
            bool allStarred = std::all_of(levels.begin(), levels.end(), [](const auto& each) {
                return each && each->StarAwardState != StarAwardStates::None;
            });
            if (allStarred) {
                world->Completed = true;
                world->RaiseChange();
            }
        }
    }
    _model->RaiseChange();
}

int32_t NavigationService::WholeSecondsBetween(double from, double to) {
    // A clock that adds fixed steps lands a hair under a whole second (3 900
    // steps of 1/60 s read 64.99…); that hair is not a dropped fraction.
    constexpr double CLOCK_TOLERANCE = 1e-6;
    // Fractions are dropped: 10 to 12.9 gives 2. A reading of 64.9999995 is lifted past 65 and
    // gives 65, while 64.9 stays 64.
    double seconds = std::floor(to - from + CLOCK_TOLERANCE);
    // An end before the start counts as 0: from 5 to 3 the floor is -2.
    return seconds <= 0 ? 0 : static_cast<int32_t>(seconds);
}

// Reads SceneType as it stands, so call it before leaving the place. The ids go from outer to
// inner, world first and then level.
void NavigationService::LogTimeSpent(double enteredRealTime, const std::vector<int32_t>& ids) {
    auto analytics = Analytics();
    if (!analytics) return;
    int32_t seconds = WholeSecondsBetween(enteredRealTime, Engine::Time::RealtimeSinceStartup());
    analytics->LogEvent(TimeSpentEvent(_model->SceneType, seconds, ids));
}

}  // namespace Game::Navigation
