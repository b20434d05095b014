#pragma once
// Lets scene content drive the localization service: "_setLanguage" (a code)
// changes the stored language, "_setDictionaryFromResources" loads its texts.
// A language button invokes both, in that order, then rebuilds its screen.
#include <memory>
#include <string>

#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace Framework::Text {

class LocalizationVM : public Mvvm::ObservableBehaviour {
    ENGINE_TYPE(LocalizationVM, Mvvm::ObservableBehaviour)

public:
    LocalizationVM();

    // Published, in this order.
    std::shared_ptr<Mvvm::ObservableAction<std::string>> _setLanguage;
    std::shared_ptr<Mvvm::ObservableAction<void>> _setDictionaryFromResources;

private:
    // Both reach the service at the call, which may come after start-up
    // registered it; before that they do nothing.
    void SetLanguage(const std::string& language);
    void SetDictionaryFromResources();
};

}  // namespace Framework::Text
