#pragma once
// An asset-source binder whose source is authored: a fixed `_assetSource`, or
// `_assetSourceObserver`, an observed AssetSource, every value of which is
// loaded in turn. The observer wins when it is set. `_assetType` says which
// of the two the content means to use (the linter checks they agree).
#include "engine/core/Delegate.h"
#include "engine/serialize/FieldTable.h"
#include "framework/assets/AssetSourceBinderBase.h"
#include "framework/assets/AssetSourceBinderEnums.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Assets {

template <class T>
class AssetSourceBinder : public AssetSourceBinderBase<T> {
public:
    using Super [[maybe_unused]] = AssetSourceBinderBase<T>;
    using AssetTypes = AssetSourceBinderEnums::AssetTypes;

    static const Engine::TypeInfo& StaticType() {
        static const Engine::TypeInfo info(
            "AssetSourceBinder<" + std::string(Engine::TypeOf<T>().Name()) + ">",
            &AssetSourceBinderBase<T>::StaticType(), {});
        return info;
    }
    const Engine::TypeInfo& GetType() const override { return StaticType(); }

    static void DescribeFields(Engine::Fields<AssetSourceBinder>& fields) {
        fields.template Add<&AssetSourceBinder::_assetType>("_assetType");
        fields.template Add<&AssetSourceBinder::_assetSourceObserver>("_assetSourceObserver");
        fields.template Add<&AssetSourceBinder::_assetSource>("_assetSource");
    }

    AssetTypes _assetType = AssetTypes::Source;
    Mvvm::Observer _assetSourceObserver;
    AssetSource _assetSource;

protected:
    void Start() override {
        if (_assetSourceObserver.IsSet()) {
            this->Connections() += _assetSourceObserver.Connect<AssetSource>(
                Engine::Delegate<void(const AssetSource&)>::template Bind<&AssetSourceBinder::LoadObserved>(
                    this));
        } else {
            this->Load(_assetSource);
        }
    }

    void OnDestroy() override {
        AssetSourceBinderBase<T>::OnDestroy();
        _assetSourceObserver.Dispose();
    }

private:
    void LoadObserved(const AssetSource& assetSource) { this->Load(assetSource); }
};

}  // namespace Framework::Assets
