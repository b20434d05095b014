/*
 * Picks the one string of a loaded localization asset that fits the current language and publishes
 * it, on top of the base binder's own load and unload steps.
 */
#include "framework/assets/LocalizationAssetSourceBinder.h"

#include "framework/core/Locator.h"
#include "framework/text/ILocalizationService.h"

namespace Framework::Assets {

LocalizationAssetSourceBinder::LocalizationAssetSourceBinder() {
    AddObservable("_string", _string);
}

void LocalizationAssetSourceBinder::Unload() {
    _string->Set(std::string());
    AssetSourceBinder::Unload();
}

void LocalizationAssetSourceBinder::OnLoaded(Text::LocalizationSO* localization) {
    AssetSourceBinder::OnLoaded(localization);
    // Without a localization service there is no language to look up, so the text stays as it was.
    if (!localization || !Locator::Exists<Text::ILocalizationService>()) return;
    const std::string& language = Locator::Get<Text::ILocalizationService>()->Language();
    if (const Text::LocalizationSO::LocalizedString* entry = localization->FindLanguage(language)) {
        _string->Set(entry->Localization);
    }
}

}  // namespace Framework::Assets
