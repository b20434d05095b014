/*
 * Runs the base load, then gives the observed model to the instance.
 */
#include "framework/assets/ViewModelLoader.h"

#include "framework/mvvm/ViewModelBase.h"

namespace Framework::Assets {

void ViewModelLoader::Init() {
    Engine::Node* before = _loadedPrefab.Get();
    PrefabLoader::Init();
    Engine::Node* made = _loadedPrefab.Get();
    // Without a template the base returns early and keeps the old instance, whose model must not
    // be set again.
    if (!made || made == before) return;
    if (auto* viewModel = made->GetComponent<Mvvm::ViewModelBase>()) {
        viewModel->SetModelObject(_modelObserver.GetValue<Engine::Variant>());
    }
}

}  // namespace Framework::Assets
