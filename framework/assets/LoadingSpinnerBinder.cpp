/*
 * Each frame compares whether loads are running with whether a spinner exists, and creates or
 * destroys the spinner when the two disagree.
 */
#include "framework/assets/LoadingSpinnerBinder.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/assets/IAssetService.h"
#include "framework/core/Locator.h"

namespace Framework::Assets {

void LoadingSpinnerBinder::Awake() {
    _service = Locator::Get<LoadingSpinnerService>();
}

void LoadingSpinnerBinder::Update() {
    bool alive = _service->IsAnyAsyncProcessAlive();
    if (alive && !_loadingSpinner) {
        // The added count only grows, so an equal count means nothing was added since the failed
        // attempt.
        if (_failed && _service->AddedCount() == _failedAtCount) return;
        _loadingSpinner = Locator::Get<IAssetService>()->CreateAsset<LoadingSpinner>(_assetSource, GetNode());
        _failed = !_loadingSpinner;
        _failedAtCount = _service->AddedCount();
    } else if (!alive && _loadingSpinner) {
        Engine::Destroy(_loadingSpinner->GetNode());
        _loadingSpinner = nullptr;
    }
}

}  // namespace Framework::Assets
