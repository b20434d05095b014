/*
 * Checks how Main brings up the developer console: whether it is created from its template, which
 * keys and touches work it, and when start-up reaches its automation check and command
 * registration. The fixture builds a small console template and an inactive node with Main. A test
 * adjusts settings or template first and then activates the node, which starts Main; frames are
 * run by hand with a fixed time step. The last tests use the shipped template file and the way
 * content refers to it. Time, input, log and launch extras are global, so they are reset on both
 * sides.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/LaunchExtras.h"
#include "engine/platform/LogRecorder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/ui/UiSystem.h"
#include "engine/widgets/WidgetTypes.h"
#include "framework/app/FrameworkTypes.h"
#include "framework/app/Main.h"
#include "framework/core/TickerController.h"
#include "framework/devtools/GameConsole.h"

namespace {

using namespace Framework;
using Devtools::GameConsole;

// Serves as the location from which asset paths are resolved. The tests parse their own text under
// this name and do not read the scene itself.
const std::string CONTENT_SCENE = std::string(PLANETS_SOURCE_DIR) + "/content/scenes/samples.json";

class GameConsoleStartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFrameworkTypes();
        Engine::RegisterUiTypes();
        // The shipped console template holds text fields.
        Engine::RegisterWidgetTypes();
        Engine::Time::Reset();
        // Each frame lasts 0.1 seconds, whatever the real clock does.
        Engine::Time::SetFixedStep(0.1f);
        Engine::Input::Reset();
        Engine::LaunchExtras::Clear();
        Engine::Log::SetErrorsOnly(false);
        Engine::Log::SetStderrEnabled(false);

        // A minimal console: one node with the component and a closed panel below it, enough for
        // opening and closing.
        auto node = std::make_unique<Engine::Node>("GameConsole");
        templateConsole = node->AddComponent<GameConsole>();
        Engine::Node* container = node->CreateChild("Container");
        container->SetActive(false);
        templateConsole->_container = container;
        // The template takes over the node. Only ownership moves, so `templateConsole` and the
        // container reference stay valid.
        consoleTemplate = std::make_unique<Engine::SceneTemplate>(std::move(node));

        root = scene.CreateNode("Start");
        // Kept inactive so that Main does not start here; each test can still change its fields
        // and then activate the node.
        root->SetActive(false);
        main = root->AddComponent<Main>();
        main->_settings = &settings;
        main->_gameConsole = templateConsole;
    }
    void TearDown() override {
        // The scene goes first, while the settings, the template and the global services its
        // components use still exist.
        scene.Shutdown();
        Engine::Log::SetErrorsOnly(false);
        Engine::Log::SetStderrEnabled(true);
        Engine::LaunchExtras::Clear();
        Engine::Input::Reset();
        TickerController::Clear();
        Engine::Time::Reset();
    }

    // One frame in which `key` is released.
    void ReleaseKey(Engine::KeyCode key) {
        // The key is seen down in the first frame and up in the second. Acting on both would
        // toggle the console twice and leave it unchanged, so the tests would notice.
        Engine::Input::Device().PressKey(key);
        Engine::Input::Update();
        scene.Frame();
        Engine::Input::Device().ReleaseKey(key);
        Engine::Input::Update();
        scene.Frame();
    }
    // One frame with `count` fingers down, then all lifted.
    void Touch(int count) {
        // All fingers go down before the one Update, so a single frame sees the full count.
        for (int finger = 0; finger < count; ++finger)
            Engine::Input::Device().PressFinger(finger, {10.0f * finger, 10});
        Engine::Input::Update();
        scene.Frame();
        for (int finger = 0; finger < count; ++finger)
            Engine::Input::Device().ReleaseFinger(finger, {10.0f * finger, 10});
        Engine::Input::Update();
        scene.Frame();
    }
    // Looks at direct children only, which is where Main puts the console.
    bool RootHoldsAConsole() const {
        for (const auto& child : root->Children()) {
            if (child->GetComponent<GameConsole>()) return true;
        }
        return false;
    }

    Settings settings;
    Engine::Scene scene;
    std::unique_ptr<Engine::SceneTemplate> consoleTemplate;
    // Not owned: it points into the node held by `consoleTemplate`. Tests compare it with Main's
    // field to tell the template from the created console.
    GameConsole* templateConsole = nullptr;
    Engine::Node* root = nullptr;
    Main* main = nullptr;
};

TEST_F(GameConsoleStartUpTest, ADevelopmentBuildCreatesTheConsoleUnderTheRootAndInitialisesIt) {
    settings._version = {1, 2, 3};
    settings._versionCode = 7;
    // Creation happens during activation; no frame is run before the checks.
    root->SetActive(true);
    GameConsole* console = main->_gameConsole.Get();
    ASSERT_NE(console, nullptr);
    EXPECT_NE(console, templateConsole) << "the template is replaced by the created console";
    EXPECT_EQ(console->GetNode()->Parent(), root);
    EXPECT_EQ(GameConsole::Instance(), console);
    // Made from the version parts joined by dots and the version code: {1, 2, 3} and 7.
    EXPECT_EQ(console->_version->Value(), "1.2.3 - 7");
    EXPECT_FALSE(console->IsOpen());
    EXPECT_EQ(templateConsole->ConsoleLogs(), nullptr) << "the template itself is left as it was";
}

TEST_F(GameConsoleStartUpTest, ReleaseLikeSettingsNeverCreateTheConsoleAndIgnoreItsKeys) {
    // Switches the console off in the settings, which the next line confirms before Main starts.
    settings.SetLiveParameters();
    ASSERT_FALSE(settings.GameConsoleActive());
    root->SetActive(true);
    for (int frame = 0; frame < 3; ++frame) scene.Frame();
    ReleaseKey(Engine::KeyCode::Backquote);
    ReleaseKey(Engine::KeyCode::Backslash);
    Touch(3);
    EXPECT_FALSE(GameConsole::IsInitialized());
    EXPECT_FALSE(RootHoldsAConsole());
    // With nothing created, the field still holds the template.
    EXPECT_EQ(main->_gameConsole.Get(), templateConsole);
    EXPECT_TRUE(main->Ready()->Value()) << "start-up went on without a console";
}

TEST_F(GameConsoleStartUpTest, WithoutATemplateThereIsNoConsole) {
    main->_gameConsole = nullptr;
    root->SetActive(true);
    // Two frames, since start-up does not finish within the activation itself.
    scene.Frame();
    scene.Frame();
    EXPECT_FALSE(GameConsole::IsInitialized());
    EXPECT_TRUE(main->Ready()->Value());
}

TEST_F(GameConsoleStartUpTest, BackquoteAndBackslashToggleAndMoreThanTwoFingersOpen) {
    root->SetActive(true);
    scene.Frame();
    GameConsole* console = main->_gameConsole.Get();
    ASSERT_NE(console, nullptr);
    ReleaseKey(Engine::KeyCode::Backquote);
    EXPECT_TRUE(console->IsOpen());
    ReleaseKey(Engine::KeyCode::Backslash);
    EXPECT_FALSE(console->IsOpen());
    ReleaseKey(Engine::KeyCode::A);
    EXPECT_FALSE(console->IsOpen()) << "other keys do nothing";
    Touch(2);
    EXPECT_FALSE(console->IsOpen()) << "two fingers are not enough";
    Touch(3);
    EXPECT_TRUE(console->IsOpen());
    // The console is already open, so a toggle would close it here.
    Touch(3);
    EXPECT_TRUE(console->IsOpen()) << "touches only open";
}

TEST_F(GameConsoleStartUpTest, AnAutomationRequestIsCheckedOnceTheServicesAreRegistered) {
    // Must be set before activation. The console in this fixture has no automator, so the warning
    // is the visible sign that the request was checked.
    Engine::LaunchExtras::Set("automator", "1");
    PlatformTests::LogRecorder recorder;
    root->SetActive(true);
    scene.Frame();
    EXPECT_TRUE(recorder.Warnings().empty()) << "registration waits a frame, and so does the check";
    scene.Frame();
    EXPECT_EQ(recorder.Warnings(), (std::vector<std::string>{GameConsole::NO_AUTOMATOR}));
}

TEST_F(GameConsoleStartUpTest, TheServicesRegisterTheirCommandsInTheConsoleCreatedBeforeThem) {
    root->SetActive(true);
    GameConsole* console = main->_gameConsole.Get();
    ASSERT_NE(console, nullptr);
    // Returns whether the command takes a parameter, not merely whether it exists. False therefore
    // means either not registered or registered without a parameter.
    auto hasCommand = [&](const std::string& category, const std::string& name) {
        for (const auto& command : console->_commands->Value()->Items) {
            if (command->Category == category && command->Name == name) return command->CallbackHasParam;
        }
        return false;
    };
    // The console already exists, but the services add their commands during the following frames.
    EXPECT_FALSE(hasCommand("Localization", "Set Language"));
    scene.Frame();
    scene.Frame();
    EXPECT_TRUE(hasCommand("Localization", "Set Language")) << "with the language code as its parameter";
}

// --- the shipped template

TEST_F(GameConsoleStartUpTest, TheShippedTemplateLoadsAndOpensItsPanel) {
    Devtools::GameConsoleTemplate shipped =
        Devtools::GameConsoleTemplate::FromFile("prefabs/GameConsole.json", CONTENT_SCENE);
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped.AssetPath(), "prefabs/GameConsole.json");
    // Replaces the hand-built template from SetUp, so Main creates its console from the shipped
    // file.
    main->_gameConsole = shipped;
    root->SetActive(true);
    GameConsole* console = main->_gameConsole.Get();
    ASSERT_NE(console, nullptr);
    ASSERT_NE(console->_container.Get(), nullptr) << "the panel is wired in the template";
    // A reference still pointing into the template would fail here, as that panel is not below the
    // created node.
    EXPECT_TRUE(console->_container->IsChildOf(console->GetNode())) << "and remapped to the copy";
    EXPECT_FALSE(console->IsOpen());
    GameConsole::Open();
    EXPECT_TRUE(console->_container->ActiveInHierarchy());
    GameConsole::Close();
    EXPECT_FALSE(console->_container->ActiveInHierarchy());
}

TEST_F(GameConsoleStartUpTest, ContentNamesTheTemplateFileInMainsField) {
    const std::string document = R"({ "format": 1, "root": { "name": "Start", "components": [
        { "type": "Main", "fields": { "_gameConsole": { "asset": "prefabs/GameConsole.json" } } } ] } })";
    auto start = Engine::SceneTemplate::Parse(document, CONTENT_SCENE);
    // Read from the template's prototype, without an instance: the asset is already loaded when
    // the document has been parsed.
    auto* loaded = start->Prototype().GetComponent<Main>();
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->_gameConsole.Get(), nullptr);
    EXPECT_EQ(loaded->_gameConsole.Get()->GetNode()->Name(), "GameConsole");
}

TEST_F(GameConsoleStartUpTest, AMissingOrEscapingTemplateFileFailsTheRead) {
    // A file that does not exist, a path that climbs out of the content folder, and an absolute
    // path.
    for (const char* path : {"prefabs/NoSuchConsole.json", "../outside.json", "/etc/passwd"}) {
        const std::string document = std::string(R"({ "format": 1, "root": { "components": [
            { "type": "Main", "fields": { "_gameConsole": { "asset": ")") +
                                     path + R"(" } } } ] } })";
        // Caught by hand because the message matters too: it has to name the field, so that an
        // author can find the faulty entry.
        try {
            Engine::SceneTemplate::Parse(document, CONTENT_SCENE);
            // Records the failure without ending the test, so the remaining paths are still tried.
            ADD_FAILURE() << path << " was accepted";
        } catch (const Engine::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("_gameConsole"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
