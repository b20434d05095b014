/*
 * Loads the configured template first, then connects the observer, whose templates go through the
 * same Init().
 */
#include "framework/assets/PrefabLoaderBinder.h"

namespace Framework::Assets {

void PrefabLoaderBinder::Start() {
    PrefabLoader::Start();
    Connections() += _prefabObserver.Connect<Engine::TemplateRef>(
        Engine::Delegate<void(const Engine::TemplateRef&)>::Bind<&PrefabLoaderBinder::OnPrefab>(this));
}

void PrefabLoaderBinder::OnPrefab(const Engine::TemplateRef& prefab) {
    // A repeat of the current template makes no second instance.
    if (!prefab || prefab == _prefab) return;
    _prefab = prefab;
    Init();
}

}  // namespace Framework::Assets
