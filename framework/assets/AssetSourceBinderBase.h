#pragma once
// The base of the binders that put one loaded asset of kind T into the scene.
// Load asks the asset service to create the asset under GetParentTransform()
// and keeps what arrives; "_isLoaded" tells binders when it is there. A new
// Load first unloads: a created node (or the node of a created component) is
// destroyed, a sprite, texture or data asset is only forgotten, as the bundle
// owns it. A create that fails leaves the binder unloaded and tells
// OnLoadFailed. Destroying the binder stops a running load and leaves what it made.
//   class LogoBinder : public AssetSourceBinderBase<Engine::Sprite> {
//       void OnLoaded(Engine::Sprite* sprite) override { Base::OnLoaded(sprite); Show(sprite); }
//   };
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "framework/assets/AssetSource.h"
#include "framework/assets/IAssetService.h"
#include "framework/core/Locator.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace Framework::Assets {

template <class T>
class AssetSourceBinderBase : public Mvvm::ObservableBehaviour {
public:
    using Super [[maybe_unused]] = Mvvm::ObservableBehaviour;

    static const Engine::TypeInfo& StaticType() {
        static const Engine::TypeInfo info(
            "AssetSourceBinderBase<" + std::string(Engine::TypeOf<T>().Name()) + ">",
            &Mvvm::ObservableBehaviour::StaticType(), {});
        return info;
    }
    const Engine::TypeInfo& GetType() const override { return StaticType(); }

    AssetSourceBinderBase() { AddObservable("_isLoaded", _isLoaded, false); }

    // A source without an asset or bundle name is ignored and what is there stays.
    void Load(const AssetSource& assetSource) {
        if (assetSource.AssetName().empty() || assetSource.AssetBundleName().empty()) return;
        Unload();
        Engine::Ref<Engine::Component> self(this);
        _coroutine = Locator::Get<IAssetService>()->CreateAssetAsync<T>(
            assetSource,
            [self, assetSource](T* made) {
                if (auto* binder = static_cast<AssetSourceBinderBase*>(self.Get()))
                    binder->OnCreated(made, assetSource);
            },
            GetParentTransform());
    }

    virtual void Unload() {
        ResetLoader();
        _isLoaded->Set(false);
        Engine::Object* kept = _obj.Get();
        _obj = nullptr;
        if (auto* component = Engine::Cast<Engine::Component>(kept)) kept = component->GetNode();
        if (auto* node = Engine::Cast<Engine::Node>(kept)) Engine::Destroy(node);
    }

    // Stops a running create routine; what it already made stays.
    void ResetLoader() {
        if (_coroutine.IsRunning()) Locator::Get<IAssetService>()->StopCoroutine(_coroutine);
        _coroutine = {};
    }

    T* LoadedObject() const { return _obj.Get(); }
    bool IsLoaded() const { return _isLoaded->Value(); }
    bool IsLoading() const { return _coroutine.IsRunning(); }

    std::shared_ptr<Mvvm::Observable<bool>> _isLoaded;

protected:
    virtual void OnLoaded(T* obj) {
        _obj = obj;
        _isLoaded->Set(true);
    }

    // A create that ended with none (the asset service has logged why). The
    // binder stays unloaded; a subclass that must not leave the player waiting
    // on it offers a way on.
    virtual void OnLoadFailed(const AssetSource& /*assetSource*/) {}

    virtual Engine::Node* GetParentTransform() { return GetNode(); }

    void OnDestroy() override { ResetLoader(); }

    Engine::RoutineHandle _coroutine;
    Engine::Ref<T> _obj;

private:
    // A failed create calls back with none: the binder stays unloaded and what
    // it shows is left alone (the asset service has said why).
    void OnCreated(T* made, const AssetSource& assetSource) {
        _coroutine = {};
        if (made) {
            OnLoaded(made);
        } else {
            OnLoadFailed(assetSource);
        }
    }
};

}  // namespace Framework::Assets
