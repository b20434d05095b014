/*
 * Covers the "Set Language" command that the localization service adds to the developer console.
 * The service looks for a console while it is being constructed, so the order of creation decides
 * whether the command exists: console first gives it, service first does not. The command stays in
 * the console's list after its service is gone, and must then have no effect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LocalizationTestSupport.h"
#include "engine/scene/Scene.h"
#include "framework/core/Settings.h"
#include "framework/data/PlayerPrefsProxy.h"
#include "framework/devtools/DevtoolsTypes.h"
#include "framework/devtools/GameConsole.h"
#include "framework/mvvm/MvvmTypes.h"
#include "framework/text/LocalizationService.h"

namespace LocalizationTests {
namespace {

using Framework::Data::PreferenceKeys::LANGUAGE;
using Framework::Devtools::ConsoleCommand;
using Framework::Devtools::GameConsole;
using Framework::Text::LocalizationService;

class LocalizationConsoleTest : public LocalizationTest {
protected:
    LocalizationConsoleTest() {
        Framework::Mvvm::RegisterMvvmTypes();
        Framework::Devtools::RegisterDevtoolsTypes();
    }
    // The body runs before the members are destroyed, so the console goes while the scene and the
    // settings it was given are still there.
    ~LocalizationConsoleTest() override {
        if (console && console->IsAlive()) Engine::DestroyImmediate(console->GetNode());
    }

    // Stands in for a prefab: the container is made by hand and assigned before Init. The console
    // gets a pointer to the fixture's settings, which outlive it.
    void CreateConsole() {
        Engine::Node* node = scene.CreateNode("GameConsole");
        console = node->AddComponent<GameConsole>();
        Engine::Node* container = node->CreateChild("Container");
        container->SetActive(false);
        console->_container = container;
        console->Init(&settings);
    }

    // Null means that no such command was added. The pointer is borrowed from the console's list
    // and must not be deleted.
    const ConsoleCommand* Command() const {
        for (const auto& command : console->_commands->Value()->Items) {
            if (command->Category == "Localization" && command->Name == "Set Language") return command.get();
        }
        return nullptr;
    }

    Framework::Settings settings;
    Engine::Scene scene;
    GameConsole* console = nullptr;
};

TEST_F(LocalizationConsoleTest, AConsoleRunningAtConstructionGetsSetLanguage) {
    WriteBothDictionaries();
    CreateConsole();
    LocalizationService service;
    service.SetDictionaryFromResources();
    const ConsoleCommand* command = Command();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Description, "Set the localization string locale, for example: en. Requires restart!");
    EXPECT_TRUE(command->CallbackHasParam);

    // The command changes and stores the code but loads no texts, so the service still answers
    // from the English dictionary read above.
    command->Callback.Invoke("es");
    EXPECT_EQ(service.Language(), "es");
    Restart();
    EXPECT_EQ(Store().GetString(LANGUAGE), "es");
    EXPECT_EQ(service.Localize("play", "Play!"), "Play") << "the new texts come with the next start";
}

TEST_F(LocalizationConsoleTest, AConsoleCreatedLaterHasNoSuchCommand) {
    LocalizationService service;
    CreateConsole();
    EXPECT_EQ(Command(), nullptr);
}

TEST_F(LocalizationConsoleTest, TheCommandOfAServiceThatIsGoneDoesNothing) {
    CreateConsole();
    auto service = std::make_unique<LocalizationService>();
    // Taken while the service lives and used after it is destroyed, so the test relies on the list
    // keeping the command.
    const ConsoleCommand* command = Command();
    ASSERT_NE(command, nullptr);
    service.reset();
    command->Callback.Invoke("es");
    EXPECT_FALSE(Store().HasKey(LANGUAGE));
}

}  // namespace
}  // namespace LocalizationTests
