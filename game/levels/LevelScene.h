#pragma once
// The root of every level template: starts the level's music, reports the
// level's progression (Start when it starts, Complete when it finishes) and,
// when the mini-game calls "_finish", runs the celebration: after
// `_delayCelebration` seconds the navigation awards the star (Pending) and
// `_celebrationPrefab` appears under the level. A level finishes once; one
// played outside the navigation (no selected level) only sets "_finished".
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialize/FieldTable.h"
#include "engine/serialize/MethodTable.h"
#include "engine/serialize/TemplateRef.h"
#include "framework/analytics/AnalyticsEnums.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace Game::Levels {

class LevelScene : public Framework::Mvvm::ObservableBehaviour {
    ENGINE_TYPE(LevelScene, Framework::Mvvm::ObservableBehaviour)

public:
    static constexpr float MUSIC_DELAY = 0.5f;

    static void DescribeFields(Engine::Fields<LevelScene>& fields);
    static void DescribeMethods(Engine::Methods<LevelScene>& methods) {
        methods.Add<&LevelScene::Finish>("Finish");
    }

    LevelScene();

    void Finish();
    // A progression event with the navigation's world and level ids.
    void LogProgressionEvent(Framework::Analytics::ProgressionStatus status);
    bool Finished() const { return _finished->Value(); }

    Engine::Ref<Engine::AudioClip> _music;
    Engine::TemplateRef _celebrationPrefab;
    float _delayCelebration = 0;

    std::shared_ptr<Framework::Mvvm::Observable<bool>> _finished;
    std::shared_ptr<Framework::Mvvm::ObservableAction<>> _finish;

protected:
    void Start() override;

private:
    Engine::Routine Celebration();
};

}  // namespace Game::Levels
