#pragma once
// Publishes "_assetSource", an AssetSource made from two formats and their
// observed parameters (text, or an integer as decimal text, as {0}):
//   "_assetName": "moon{0}.png", "_assetNameParam": {… "_laps"}   →  "moon3.png"
// An empty parameter leaves the source as it is; without a parameter the
// format itself is the name. The same two names again publish nothing.
#include <memory>
#include <optional>
#include <string>

#include "engine/serialize/FieldTable.h"
#include "framework/assets/AssetSource.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Assets {

class AssetSourceGenerator : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(AssetSourceGenerator, Mvvm::ObservableBehaviour)
public:
    static void DescribeFields(Engine::Fields<AssetSourceGenerator>& fields) {
        fields.Add<&AssetSourceGenerator::_assetName>("_assetName")
            .Add<&AssetSourceGenerator::_assetNameParam>("_assetNameParam")
            .Add<&AssetSourceGenerator::_assetBundleName>("_assetBundleName")
            .Add<&AssetSourceGenerator::_assetBundleNameParam>("_assetBundleNameParam");
    }

    AssetSourceGenerator() { AddObservable("_assetSource", _assetSource); }

    // Makes the names again from the parameters' current values.
    void Refresh();

    std::string _assetName = "{0}";
    Mvvm::Observer _assetNameParam;
    std::string _assetBundleName = "{0}";
    Mvvm::Observer _assetBundleNameParam;
    std::shared_ptr<Mvvm::Observable<AssetSource>> _assetSource;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The name from `format` and the parameter; none when the parameter is
    // empty (or the format is broken, which is logged).
    static std::optional<std::string> MakeName(const std::string& format, Mvvm::Observer& parameter);
    void Listen(Mvvm::Observer& parameter);
    void OnText(const std::string&) { Refresh(); }
    void OnNumber(const int32_t&) { Refresh(); }
};

}  // namespace Framework::Assets
