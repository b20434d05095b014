/*
 * Turns changes of an observed id into values of a published observable. RegisterObservable runs
 * in the constructor and again after the fields are read, so SetId has an _object to write to.
 * Start then connects _id twice, for texts and for integers, and both end in SetId.
 */
#include "framework/assets/AssetRepoBinder.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "framework/mvvm/ObservableUtils.h"
#include "framework/mvvm/ValueTypes.h"

namespace Framework::Assets {

void AssetRepoBinder::RegisterObservable() {
    AssetRepoSO* repo = _repo.Get();
    const Engine::TypeInfo& type = repo ? repo->GetAssetType() : Mvvm::ValueTypes::Object();
    // Keeping the observable while the kind is unchanged leaves those who already hold it
    // connected.
    if (_object && &_object->GetValueType() == &type) return;
    _object = Mvvm::ObservableUtils::CreateObservableOfType(type);
    (*Observables())[OBSERVABLE_NAME] = _object;
}

void AssetRepoBinder::Start() {
    Connections() += _id.Connect<std::string>(
        Engine::Delegate<void(const std::string&)>::Bind<&AssetRepoBinder::SetId>(this));
    Connections() +=
        _id.Connect<int32_t>(Engine::Delegate<void(const int32_t&)>::Bind<&AssetRepoBinder::SetIntId>(this));
}

void AssetRepoBinder::SetId(const std::string& id) {
    AssetRepoSO* repo = _repo.Get();
    if (id.empty() || !repo) {
        Engine::Node* node = GetNode();
        std::string binder =
            (node ? node->Path() : std::string("?")) + " (" + std::string(GetType().Name()) + ")";
        Engine::Log::Error("Error {0}: {1}, {2}", binder, id, repo ? repo->Name() : std::string("null"));
        return;
    }
    if (IAssetPair* pair = repo->FindPair(id)) pair->WriteTo(*_object);
}

}  // namespace Framework::Assets
