#pragma once
// An asset repository entry holding a T: `Id` and `Object`, both authored.
//   {"Id": "2", "Object": {"asset": "pictures/moon.png"}}
// T is the value a field of that kind holds: Engine::Ref<Sprite>, Color,
// Engine::TemplateRef, AssetSource, std::string.
#include <any>
#include <string>

#include "engine/core/TypeInfo.h"
#include "engine/serialize/FieldTable.h"
#include "framework/assets/IAssetPair.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ValueTraits.h"

namespace Framework::Assets {

template <class T>
class AssetPair : public IAssetPair {
public:
    using Value = T;

    static const Engine::TypeInfo& StaticType() {
        static const Engine::TypeInfo info("AssetPair<" + std::string(Engine::TypeOf<T>().Name()) + ">",
                                           nullptr, {&IAssetPair::StaticType()});
        return info;
    }
    static void DescribeFields(Engine::Fields<AssetPair>& fields) {
        fields.template Add<&AssetPair::Id>("Id");
        fields.template Add<&AssetPair::Object>("Object");
    }

    // The kind of asset the pair holds, as observables report it.
    static const Engine::TypeInfo& AssetType() { return Mvvm::ValueTraits<T>::Type(); }

    const std::string& GetId() const override { return Id; }
    void SetId(std::string id) override { Id = std::move(id); }
    std::any GetObject() const override { return Object; }
    void WriteTo(Mvvm::IObservable& observable) const override {
        if (auto* typed = dynamic_cast<Mvvm::Observable<T>*>(&observable)) {
            typed->Set(Object);
            return;
        }
        observable.SetValueObject(Mvvm::ValueTraits<T>::ToVariant(Object));
    }

    std::string Id;
    T Object{};
};

}  // namespace Framework::Assets
