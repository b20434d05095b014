#include "game/navigation/WorldLoader.h"

#include <fmt/format.h>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "framework/assets/LoadingSpinnerService.h"
#include "framework/core/Locator.h"
#include "game/navigation/NavigationService.h"
#include "game/worlds/WorldVM.h"

namespace Game::Navigation {

using Framework::Assets::AssetSource;

WorldLoader::WorldLoader() {
    AddObservable("_loadFailed", _loadFailed, false);
    AddObservable("_retry", _retry);
    _retry->Set(Framework::Mvvm::ObservableAction<void>::Handler::Bind<&WorldLoader::Retry>(this));
}

AssetSource WorldLoader::SourceFor(const NavigationModel& model) {
    if (!model.World) return {};
    if (model.Level) {
        return AssetSource(std::string(LEVEL_ASSET),
                           fmt::format(fmt::runtime(LEVEL_BUNDLE), model.World->Id, model.Level->Id));
    }
    return AssetSource(std::string(WORLD_ASSET), fmt::format(fmt::runtime(WORLD_BUNDLE), model.World->Id));
}

void WorldLoader::Start() {
    _navigation = Framework::Locator::Get<NavigationService>();
    // Heard as the states binders hear it (an enumeration's listeners are told
    // before its typed ones): a binder that asks for End once "_isLoaded" holds
    // in Wait, started after this loader, must find the old place already gone.
    Connections() += _transitionState.Connect<Engine::EnumValue>(
        Engine::Delegate<void(const Engine::EnumValue&)>::Bind<&WorldLoader::OnTransitionStateValue>(this));
}

void WorldLoader::OnTransitionStateValue(const Engine::EnumValue& state) {
    OnTransitionState(static_cast<TransitionStates>(state.value));
}

void WorldLoader::OnDestroy() {
    WorldLoaderBase::OnDestroy();
    EndSpinnerProcess(false);
    _transitionState.Dispose();
}

void WorldLoader::OnTransitionState(TransitionStates state) {
    if (state != TransitionStates::Wait || !_navigation) return;
    Unload();
    const NavigationModel& model = *_navigation->Model();
    if (!model.World) {
        EndSpinnerProcess(false);
        _source = {};
        _navigation->NextTransitionState();
        return;
    }
    _source = SourceFor(model);
    StartLoad();
}

void WorldLoader::StartLoad() {
    // A load replaced before it ended was stopped: it will tell nothing.
    EndSpinnerProcess(false);
    _spinnerProcess = std::make_shared<Framework::Assets::AsyncSuccessCallback>();
    Framework::Locator::Get<Framework::Assets::LoadingSpinnerService>()->Add(_spinnerProcess);
    Load(_source);
}

void WorldLoader::EndSpinnerProcess(bool success) {
    if (!_spinnerProcess) return;
    std::shared_ptr<Framework::Assets::AsyncSuccessCallback> process = std::move(_spinnerProcess);
    _spinnerProcess = nullptr;
    process->Success(success);
}

void WorldLoader::Retry() {
    // Once the player has chosen the way back the failed place is no longer wanted.
    bool waiting = _navigation && _navigation->Model()->TransitionState == TransitionStates::Wait;
    if (!_loadFailed->Value() || !waiting) return;
    StartLoad();
}

void WorldLoader::Unload() {
    WorldLoaderBase::Unload();
    _loadFailed->Set(false);
}

void WorldLoader::OnLoaded(Engine::Node* obj) {
    WorldLoaderBase::OnLoaded(obj);
    EndSpinnerProcess(true);
    const NavigationModel& model = *_navigation->Model();
    if (!model.World || model.Level) return;
    if (auto* world = obj->GetComponent<Worlds::WorldVM>()) world->SetModel(model.World);
}

void WorldLoader::OnLoadFailed(const AssetSource& assetSource) {
    Engine::Log::Warning("[Navigation] The place could not be loaded (" + assetSource.ToString() +
                         "); waiting for retry or back");
    EndSpinnerProcess(false);
    _loadFailed->Set(true);
}

}  // namespace Game::Navigation
