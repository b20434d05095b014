#pragma once
// Publishes, as "_string", the text a localization data asset from a bundle
// holds for the language the player chose: a caption that ships with its
// content instead of in the dictionaries. A language the asset has no entry for
// leaves the text as it was; unloading empties it.
//   { "type": "LocalizationAssetSourceBinder", "fields": { "_assetType": "Source",
//       "_assetSource": { "assetName": "caption.asset", "assetBundleName": "samples/gallery" } } }
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/assets/AssetSourceBinder.h"
#include "framework/mvvm/Observable.h"
#include "framework/text/LocalizationSO.h"

namespace Framework::Assets {

class LocalizationAssetSourceBinder : public AssetSourceBinder<Text::LocalizationSO> {
    ENGINE_TYPE(LocalizationAssetSourceBinder, AssetSourceBinder<Text::LocalizationSO>)
public:
    LocalizationAssetSourceBinder();

    const std::string& String() const { return _string->Value(); }

    void Unload() override;

    std::shared_ptr<Mvvm::Observable<std::string>> _string;

protected:
    void OnLoaded(Text::LocalizationSO* localization) override;
};

}  // namespace Framework::Assets
