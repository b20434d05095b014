/*
 * Start plays the music and logs the opening event; Finish, called directly or through the action
 * bound in the constructor, sets _finished, starts the celebration and logs completion. World and
 * level are read from the navigation model when needed, not stored here. Audio and analytics are
 * optional services, but the navigation service has to be available by the time Start runs.
 */
#include "game/levels/LevelScene.h"

#include "engine/core/Delegate.h"
#include "engine/scene/Node.h"
#include "framework/analytics/IAnalyticsService.h"
#include "framework/analytics/ProgressionEvent.h"
#include "framework/audio/IAudioService.h"
#include "framework/core/Locator.h"
#include "game/navigation/NavigationService.h"

namespace Game::Levels {

namespace {
using Framework::Locator;
using Navigation::NavigationService;

bool HasSelectedLevel() {
    return static_cast<bool>(Locator::Get<NavigationService>()->Model()->Level);
}
}  // namespace

void LevelScene::DescribeFields(Engine::Fields<LevelScene>& fields) {
    fields.Add<&LevelScene::_music>("_music")
        .Add<&LevelScene::_celebrationPrefab>("_celebrationPrefab")
        .Add<&LevelScene::_delayCelebration>("_delayCelebration");
}

LevelScene::LevelScene() {
    AddObservable("_finished", _finished, false);
    AddObservable("_finish", _finish);
    _finish->Set(Engine::Delegate<void()>::Bind<&LevelScene::Finish>(this));
}

void LevelScene::Start() {
    if (_music && Locator::Exists<Framework::Audio::IAudioService>()) {
        Locator::Get<Framework::Audio::IAudioService>()->PlayMusic(_music.Get(), MUSIC_DELAY, 0);
    }
    if (HasSelectedLevel()) LogProgressionEvent(Framework::Analytics::ProgressionStatus::Start);
}

void LevelScene::Finish() {
    // The flag is set before the other work, so a repeated call, even from an observer of
    // _finished, starts no second celebration and logs no second event.
    if (_finished->Value()) return;
    _finished->Set(true);
    if (!HasSelectedLevel()) return;
    // A level whose content is hidden gets no celebration, and so no star.
    if (GetNode()->ActiveInHierarchy()) StartRoutine(Celebration());
    // Logged without waiting for the celebration's delay, and also when the node is hidden.
    LogProgressionEvent(Framework::Analytics::ProgressionStatus::Complete);
}

void LevelScene::LogProgressionEvent(Framework::Analytics::ProgressionStatus status) {
    if (!Locator::Exists<Framework::Analytics::IAnalyticsService>()) return;
    const auto& model = Locator::Get<NavigationService>()->Model();
    // The event needs both ids, so a level selected without a world logs nothing.
    if (!model->World || !model->Level) return;
    Locator::Get<Framework::Analytics::IAnalyticsService>()->LogProgression(
        Framework::Analytics::ProgressionEvent(status, model->World->Id, model->Level->Id));
}

Engine::Routine LevelScene::Celebration() {
    if (_delayCelebration > 0) co_await Engine::Seconds{_delayCelebration};
    // Comes before the prefab is made, so anything the celebration runs on creation finds the area
    // already marked finished.
    Locator::Get<NavigationService>()->SetCurrentAreaFinished();
    Engine::Instantiate(_celebrationPrefab, GetNode());
}

}  // namespace Game::Levels
