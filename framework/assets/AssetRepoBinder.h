#pragma once
// Publishes, as "Object", the asset of an observed id in a repository:
//   {"type": "AssetRepoBinder", "fields": {"_repo": {"asset": "moons.asset"},
//    "_id": {"_component": {"ref": "Orbit:OrbitVM"}, "_observableName": "_laps"}}}
// The id is a text or an integer (2 looks up "2"). "Object" holds the
// repository's asset kind, so a sprite repository feeds image binders
// directly; it is made again once the fields are read, as the kind is known
// only then. An unknown id changes nothing; an empty id or a missing
// repository is an authoring error and logged as one.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/serialize/FieldTable.h"
#include "engine/serialize/IAfterRead.h"
#include "framework/assets/AssetRepoSO.h"
#include "framework/mvvm/IObservable.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Assets {

class AssetRepoBinder : public Mvvm::ObservableBehaviour, public Engine::IAfterRead {
    ENGINE_TYPE(AssetRepoBinder, Mvvm::ObservableBehaviour, Engine::IAfterRead)
public:
    static constexpr const char* OBSERVABLE_NAME = "Object";

    static void DescribeFields(Engine::Fields<AssetRepoBinder>& fields) {
        fields.Add<&AssetRepoBinder::_repo>("_repo").Add<&AssetRepoBinder::_id>("_id");
    }

    AssetRepoBinder() { RegisterObservable(); }

    // (Re)publishes "Object" with the value type of the repository's asset
    // kind, or as a plain object observable without a repository.
    void RegisterObservable();
    void OnAfterRead() override { RegisterObservable(); }

    // Looks `id` up and publishes its asset (see the overview).
    void SetId(const std::string& id);
    void SetIntId(const int32_t& id) { SetId(std::to_string(id)); }

    const std::shared_ptr<Mvvm::IObservable>& ObjectObservable() const { return _object; }

    Engine::Ref<AssetRepoSO> _repo;
    Mvvm::Observer _id;

protected:
    void Start() override;
    void OnDestroy() override { _id.Dispose(); }

private:
    std::shared_ptr<Mvvm::IObservable> _object;
};

}  // namespace Framework::Assets
