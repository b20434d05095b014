/*
 * Publishes two actions to scene content and passes each call on to the localization service,
 * which is looked up anew every time.
 */
#include "framework/text/LocalizationVM.h"

#include "framework/core/Locator.h"
#include "framework/text/ILocalizationService.h"

namespace Framework::Text {

LocalizationVM::LocalizationVM() {
    // The header leaves both pointers empty, so the observables must be added before handlers are
    // set through them.
    AddObservable("_setLanguage", _setLanguage);
    AddObservable("_setDictionaryFromResources", _setDictionaryFromResources);
    _setLanguage->Set(Mvvm::ObservableAction<std::string>::Handler::Bind<&LocalizationVM::SetLanguage>(this));
    _setDictionaryFromResources->Set(
        Mvvm::ObservableAction<void>::Handler::Bind<&LocalizationVM::SetDictionaryFromResources>(this));
}

void LocalizationVM::SetLanguage(const std::string& language) {
    if (Locator::Exists<ILocalizationService>()) Locator::Get<ILocalizationService>()->SetLanguage(language);
}

void LocalizationVM::SetDictionaryFromResources() {
    if (Locator::Exists<ILocalizationService>())
        Locator::Get<ILocalizationService>()->SetDictionaryFromResources();
}

}  // namespace Framework::Text
