#pragma once
// Puts the content of the current place under its node. It follows the
// navigation's transition step (`_transitionState`, bound by the content to
// NavigationVM's "_transitionState"): in Wait it destroys the old world,
// level or coloring scene and loads the new one, "World.prefab" of
// "worlds/{0}/world" for a world (99 for the coloring board) or
// "Level.prefab" of "worlds/{0}/level{1}" for a level. The way back to the
// lobby loads nothing and takes the step to End itself: the lobby is content
// of its own. A loaded world's root WorldVM gets the selected world as model.
//
// A load that fails leaves the step in Wait and publishes "_loadFailed", so
// the curtain can show its retry button ("_retry" runs the same load again)
// beside the way back ("_back" of the navigation); the child is never left
// in front of a curtain with nothing to press. Each load counts with the
// loading spinner service until it ends, so a spinner on the curtain turns
// while a place comes over the network.
//   { "type": "WorldLoader", "fields": { "_transitionState": {
//       "_component": { "ref": ".:NavigationVM" }, "_observableName": "_transitionState" } } }
#include <memory>
#include <string_view>

#include "engine/core/Variant.h"
#include "engine/scene/Node.h"
#include "engine/serialize/FieldTable.h"
#include "framework/assets/AssetSource.h"
#include "framework/assets/AssetSourceBinderBase.h"
#include "framework/assets/AsyncSuccessCallback.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/Observer.h"
#include "game/navigation/NavigationModel.h"
#include "game/navigation/TransitionStates.h"

namespace Game::Navigation {

class NavigationService;

using WorldLoaderBase = Framework::Assets::AssetSourceBinderBase<Engine::Node>;

class WorldLoader : public WorldLoaderBase {
    ENGINE_TYPE(WorldLoader, WorldLoaderBase)

public:
    static constexpr std::string_view WORLD_BUNDLE = "worlds/{0}/world";
    static constexpr std::string_view WORLD_ASSET = "World.prefab";
    static constexpr std::string_view LEVEL_BUNDLE = "worlds/{0}/level{1}";
    static constexpr std::string_view LEVEL_ASSET = "Level.prefab";

    static void DescribeFields(Engine::Fields<WorldLoader>& fields) {
        fields.Add<&WorldLoader::_transitionState>("_transitionState");
    }

    WorldLoader();

    // What the place `model` points at is loaded from; none (empty names) for the lobby.
    static Framework::Assets::AssetSource SourceFor(const NavigationModel& model);

    // Runs the failed load again; nothing unless the last load failed and the
    // step is still Wait.
    void Retry();

    Framework::Mvvm::Observer _transitionState;
    std::shared_ptr<Framework::Mvvm::Observable<bool>> _loadFailed;
    std::shared_ptr<Framework::Mvvm::ObservableAction<void>> _retry;

protected:
    void Start() override;
    void OnDestroy() override;
    void Unload() override;
    void OnLoaded(Engine::Node* obj) override;
    void OnLoadFailed(const Framework::Assets::AssetSource& assetSource) override;

private:
    void OnTransitionStateValue(const Engine::EnumValue& state);
    void OnTransitionState(TransitionStates state);
    // Loads `_source`, counted with the spinner service until it ends.
    void StartLoad();
    void EndSpinnerProcess(bool success);

    std::shared_ptr<NavigationService> _navigation;
    // The source of the last load started, for a retry.
    Framework::Assets::AssetSource _source;
    std::shared_ptr<Framework::Assets::AsyncSuccessCallback> _spinnerProcess;
};

}  // namespace Game::Navigation
