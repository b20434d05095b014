#pragma once
// Shows the loading spinner under its node while any load added to the
// LoadingSpinnerService runs, and removes it once none does. The spinner is
// created at once from `_assetSource`, whose bundle must already be cached.
// When that fails (the bundle was unloaded, after a language change say) it
// is tried again only once another load is added, so the asset service's
// warning appears once rather than every frame.
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "framework/assets/AssetSource.h"
#include "framework/assets/LoadingSpinner.h"
#include "framework/assets/LoadingSpinnerService.h"

namespace Framework::Assets {

class LoadingSpinnerBinder : public Engine::Component {
    ENGINE_TYPE(LoadingSpinnerBinder, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<LoadingSpinnerBinder>& fields) {
        fields.Add<&LoadingSpinnerBinder::_assetSource>("_assetSource");
    }

    LoadingSpinner* Spinner() const { return _loadingSpinner.Get(); }

    AssetSource _assetSource;

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<LoadingSpinnerService> _service;
    Engine::Ref<LoadingSpinner> _loadingSpinner;
    bool _failed = false;
    uint64_t _failedAtCount = 0;
};

}  // namespace Framework::Assets
