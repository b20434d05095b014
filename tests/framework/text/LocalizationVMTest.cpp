/*
 * Exercises the view model that offers the localization service to the interface as two named
 * actions, one setting the language and one loading its dictionary. The tests find the actions by
 * their published names, as a binding would, and invoke them. The service is looked up through the
 * global locator when an action runs, so it may be registered after the view model exists, and
 * without one the actions do nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LocalizationTestSupport.h"
#include "engine/scene/Scene.h"
#include "framework/core/Locator.h"
#include "framework/data/PlayerPrefsProxy.h"
#include "framework/text/LocalizationService.h"
#include "framework/text/LocalizationVM.h"

namespace LocalizationTests {
namespace {

using Framework::Locator;
using Framework::Data::PreferenceKeys::LANGUAGE;
using Framework::Mvvm::ObservableAction;
using Framework::Text::ILocalizationService;
using Framework::Text::LocalizationService;
using Framework::Text::LocalizationVM;

class LocalizationVMTest : public LocalizationTest {
protected:
    LocalizationVMTest() { vm = scene.CreateNode("Language")->AddComponent<LocalizationVM>(); }
    // The locator is global. A service left in it would reach the next test and break the one that
    // expects none.
    ~LocalizationVMTest() override { Locator::Reset<ILocalizationService>(); }

    template <class T>
    std::shared_ptr<T> Published(const std::string& name) const {
        // Null both when the name is not published and when the action has another parameter type,
        // so a changed signature fails the caller's assertion.
        auto found = vm->Observables()->find(name);
        return found == vm->Observables()->end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
    }

    // ASSERT_NE needs a function returning void, and on failure it leaves only this helper, not
    // the test that called it.
    void SetLanguage(const std::string& code) const {
        auto action = Published<ObservableAction<std::string>>("_setLanguage");
        ASSERT_NE(action, nullptr);
        // Invoke takes no argument: the parameter is put into the action first, wrapped in a
        // Variant.
        action->SetParamValue(Engine::Variant(code));
        action->Invoke();
    }
    void SetDictionaryFromResources() const {
        auto action = Published<ObservableAction<void>>("_setDictionaryFromResources");
        ASSERT_NE(action, nullptr);
        action->Invoke();
    }

    Engine::Scene scene;
    LocalizationVM* vm = nullptr;
};

TEST_F(LocalizationVMTest, PublishesBothActionsFromConstruction) {
    EXPECT_EQ(vm->Observables()->size(), 2u);
    // Compares pointers: the published entry must be the member itself, not a second action of the
    // same type.
    EXPECT_EQ(Published<ObservableAction<std::string>>("_setLanguage"), vm->_setLanguage);
    EXPECT_EQ(Published<ObservableAction<void>>("_setDictionaryFromResources"),
              vm->_setDictionaryFromResources);
}

TEST_F(LocalizationVMTest, SetLanguageStoresTheCodeAndTheDictionaryActionLoadsItsTexts) {
    WriteBothDictionaries();
    auto service = std::make_shared<LocalizationService>();
    // The view model was built by the fixture before this line, so the actions below work only if
    // they look for the service when invoked.
    Locator::Register<ILocalizationService>(service);
    service->SetDictionaryFromResources();

    SetLanguage("es");
    EXPECT_EQ(service->Language(), "es");
    Restart();
    EXPECT_EQ(Store().GetString(LANGUAGE), "es");
    EXPECT_EQ(service->Localize("play", "Play!"), "Play") << "the texts wait for the dictionary action";

    SetDictionaryFromResources();
    EXPECT_EQ(service->Localize("play", "Play!"), "Jugar");
}

TEST_F(LocalizationVMTest, BeforeAServiceIsRegisteredBothActionsDoNothing) {
    SetLanguage("es");
    SetDictionaryFromResources();
    // Without a service the chosen code is dropped, not kept for one registered later.
    EXPECT_FALSE(Store().HasKey(LANGUAGE));
    EXPECT_FALSE(Locator::Exists<ILocalizationService>());
}

}  // namespace
}  // namespace LocalizationTests
