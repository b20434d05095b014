#pragma once
// A data asset that maps text ids to assets of one kind, authored as a list
// of pairs (".asset" entries of a bundle):
//   {"format": 1, "asset": {"type": "AssetRepo_Sprite_SO", "fields": {"_assets": [
//       {"Id": "0", "Object": {"asset": "moons/0.png"}}, {"Id": "1", "Object": …}]}}}
// AssetRepoSO is what binders hold; AssetRepoSOOf<TPair> keeps the pairs and
// answers typed look-ups:
//   Engine::Sprite* moon = repo->GetAssetById<Engine::Sprite>(2);   // the pair "2"
//   std::optional<std::string> id = colors->GetIdByAsset<Engine::Color>(red);
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/serialize/DataAsset.h"
#include "engine/serialize/FieldTable.h"
#include "framework/assets/IAssetPair.h"

namespace Framework::Assets {

class AssetRepoSO : public Engine::DataAsset {
    ENGINE_TYPE(AssetRepoSO, Engine::DataAsset)
public:
    // The pairs in list order.
    virtual std::vector<IAssetPair*> GetEnumerableAssets() = 0;
    // The kind of asset the pairs hold.
    virtual const Engine::TypeInfo& GetAssetType() = 0;
    // Ids "0", "1", "2" … in list order.
    void AutoSetIds();
    // The first pair with exactly this id, or null.
    IAssetPair* FindPair(std::string_view id);
};

template <class TPair>
class AssetRepoSOOf : public AssetRepoSO {
public:
    using Super [[maybe_unused]] = AssetRepoSO;
    using Value = typename TPair::Value;

    static const Engine::TypeInfo& StaticType() {
        static const Engine::TypeInfo info("AssetRepoSO<" + std::string(Engine::TypeOf<TPair>().Name()) + ">",
                                           &AssetRepoSO::StaticType(), {});
        return info;
    }
    const Engine::TypeInfo& GetType() const override { return StaticType(); }

    static void DescribeFields(Engine::Fields<AssetRepoSOOf>& fields) {
        fields.template Add<&AssetRepoSOOf::_assets>("_assets");
    }

    std::vector<TPair>& Assets() { return _assets; }
    const std::vector<TPair>& Assets() const { return _assets; }

    std::vector<IAssetPair*> GetEnumerableAssets() override {
        std::vector<IAssetPair*> pairs;
        pairs.reserve(_assets.size());
        for (TPair& pair : _assets) pairs.push_back(&pair);
        return pairs;
    }
    const Engine::TypeInfo& GetAssetType() override {
        if (!_assetType) _assetType = &TPair::AssetType();
        return *_assetType;
    }

    // What a look-up answers for X: a pointer (null for none) when X is a
    // scene object kind, else an optional X.
    template <class X>
    using Answer = std::conditional_t<std::is_base_of_v<Engine::Object, X>, X*, std::optional<X>>;

    // The object of the first pair with exactly this id when it is an X; none
    // when it is not, or when no pair has the id.
    template <class X>
    Answer<X> GetAssetById(std::string_view id) const {
        for (const TPair& pair : _assets) {
            if (pair.Id == id) return Convert<X>(pair.Object);
        }
        return Answer<X>{};
    }
    template <class X>
    Answer<X> GetAssetById(int32_t id) const {
        return GetAssetById<X>(std::to_string(id));
    }
    // The id of the first pair whose object, taken as X, equals `asset`.
    template <class X>
    std::optional<std::string> GetIdByAsset(const X& asset) const {
        for (const TPair& pair : _assets) {
            Answer<X> object = Convert<X>(pair.Object);
            if constexpr (std::is_base_of_v<Engine::Object, X>) {
                if (object && object == &asset) return pair.Id;
            } else {
                if (object && *object == asset) return pair.Id;
            }
        }
        return std::nullopt;
    }

protected:
    std::vector<TPair> _assets;
    const Engine::TypeInfo* _assetType = nullptr;

private:
    template <class X>
    static Answer<X> Convert(const Value& value) {
        if constexpr (std::is_base_of_v<Engine::Object, X>) {
            if constexpr (Engine::detail::IsRef<Value>::value) {
                return Engine::Cast<X>(value.Get());
            } else if constexpr (requires { value.Get(); }) {
                return Engine::Cast<X>(value.Get());
            } else {
                return nullptr;
            }
        } else if constexpr (std::is_convertible_v<const Value&, X>) {
            return X(value);
        } else {
            return std::nullopt;
        }
    }
};

}  // namespace Framework::Assets
