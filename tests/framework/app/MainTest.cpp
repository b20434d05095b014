/*
 * Checks the start-up component in a scene that is stepped by hand. The fixture builds an inactive
 * node with Main and a service recorder and sets their fields; each test then activates the node
 * and calls Frame as often as it needs. Screen measuring and log filtering are checked right after
 * activation, service registration after the second frame. Time, log filter, ticker, screen and
 * screen size helper are shared by the whole process, so the fixture puts them back between tests.
 * The last test checks the settings object by itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundles/BundleManifest.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/serialize/MethodTable.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "framework/app/FrameworkTypes.h"
#include "framework/app/Main.h"
#include "framework/assets/AssetService.h"
#include "framework/core/Locator.h"
#include "framework/core/TickerController.h"
#include "framework/display/ScreenSizeHelper.h"
#include "framework/text/LocalizationService.h"

namespace {

using namespace Framework;

// Records what the locator holds at the moment the game's registrations run.
class RecordingServices : public CustomServices {
    ENGINE_TYPE(RecordingServices, CustomServices)
public:
    void Init() override {
        ++calls;
        // Exists is asked first so that Get runs only when something is registered. Comparing with
        // the fixture's pointer tells this Main from one registered by an earlier test.
        mainWasRegistered = Locator::Exists<IMain>() && Locator::Get<IMain>().get() == main;
    }
    int calls = 0;
    bool mainWasRegistered = false;
    IMain* main = nullptr;
};

class MainTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFrameworkTypes();
        Engine::Time::Reset();
        // Each Frame moves the clock by 0.1 s whatever the machine's speed, so a test can count
        // frames to reach a given time.
        Engine::Time::SetFixedStep(0.1f);
        Engine::Log::SetErrorsOnly(false);
        settings._loggerEnabled = true;
        root = scene.CreateNode("Start");
        // The components are added while the node is inactive, so Main does not start before the
        // fields below are set.
        root->SetActive(false);
        main = root->AddComponent<Main>();
        services = root->AddComponent<RecordingServices>();
        services->main = main;
        main->_settings = &settings;
        main->_customServices = services;
    }
    void TearDown() override {
        // Main applies _loggerEnabled to the shared log, so the test with logging off would
        // otherwise leave later tests without their info and warning lines.
        Engine::Log::SetErrorsOnly(false);
        TickerController::Clear();
        Display::ScreenSizeHelper::Reset();
        Engine::Screen::Reset();
        Engine::Time::Reset();
    }
    // Declared before the scene and so destroyed after it: Main's plain pointer to these settings
    // stays valid while the scene is torn down.
    Settings settings;
    Engine::Scene scene;
    Engine::Node* root = nullptr;
    Main* main = nullptr;
    RecordingServices* services = nullptr;
};

TEST_F(MainTest, RegistersServicesOneFrameAfterStartThenRaisesReadyOnce) {
    std::vector<bool> seen;
    // Added before activation, so the listener sees the value false as well as the change to true.
    main->Ready()->AddListener(
        Engine::Delegate<void(const bool&)>([&](const bool& ready) { seen.push_back(ready); }));
    root->SetActive(true);
    EXPECT_TRUE(main->IsRunning());
    scene.Frame();  // Start runs; registration waits a frame
    EXPECT_EQ(services->calls, 0);
    EXPECT_FALSE(main->Ready()->Value());
    scene.Frame();
    EXPECT_EQ(services->calls, 1);
    EXPECT_TRUE(services->mainWasRegistered) << "the framework's services come before the game's";
    EXPECT_EQ(Locator::Get<Settings>().get(), &settings);
    EXPECT_EQ(Locator::Get<IMain>()->Behaviour(), main);
    auto assets = std::dynamic_pointer_cast<Assets::AssetService>(Locator::Get<Assets::IAssetService>());
    ASSERT_TRUE(assets);
    EXPECT_EQ(assets->_coroutineContainer, main) << "asset loading runs on the start-up component";
    EXPECT_EQ(assets->_allInStreamingAssets, settings._allInStreamingAssets);
    auto localization =
        std::dynamic_pointer_cast<Text::LocalizationService>(Locator::Get<Text::ILocalizationService>());
    ASSERT_TRUE(localization);
    EXPECT_EQ(localization->Language(), "en") << "the game's services choose the language";
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    scene.Frame();
    EXPECT_EQ(seen.size(), 2u) << "_ready turns true once";
}

// A package with or without its bundle manifest: "_ready" comes in the same
// frame either way, with the manifest held by then when there is one.
TEST_F(MainTest, TheBundleManifestIsLoadedBeforeReadyIsRaised) {
    namespace fs = std::filesystem;
    const fs::path previous = Engine::DataPaths::ApplicationDataPath();
    const fs::path package = fs::temp_directory_path() / ("main-test-" + std::to_string(::getpid()));
    struct Case {
        const char* name;
        bool withManifest;
        bool heldAtReady;
        const char* warning;  // "" for none
    } cases[] = {
        {"the package's manifest", true, true, ""},
        {"no manifest in the package", false, false, "[Assets] Error Manifest StreamingAssets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, otherwise the manifest written by the first case would still be
        // there for the second.
        fs::remove_all(package);
        fs::create_directories(package / "AssetBundles/Linux");
        if (c.withManifest) {
            // A manifest without entries is enough, since the test asks whether one was loaded and
            // not what it lists.
            Engine::BundleManifest manifest;
            Engine::BundleWriter writer;
            const std::string json = manifest.ToJson();
            writer.Add(Engine::BundleManifest::ASSET_NAME, std::vector<uint8_t>(json.begin(), json.end()));
            auto archive = writer.Finish();
            ASSERT_TRUE(archive) << archive.Error();
            ASSERT_TRUE(Engine::FileSystem::WriteAllBytes(package / "AssetBundles/Linux/Linux", *archive));
        }
        Engine::DataPaths::SetApplicationDataPath(package);
        settings._allInStreamingAssets = true;

        // A scene per case gives a Main that has not started yet, while the fixture's root stays
        // inactive. _customServices is left unset, so start-up has to complete without the game's
        // services.
        Engine::Scene caseScene;
        Engine::Node* start = caseScene.CreateNode("Start");
        start->SetActive(false);
        auto* caseMain = start->AddComponent<Main>();
        caseMain->_settings = &settings;
        std::vector<std::string> warnings;
        auto subscription = Engine::Log::Subscribe([&](const Engine::LogEntry& entry) {
            if (entry.kind == Engine::LogKind::Warning) warnings.push_back(entry.text);
        });
        // Empty until ready turns true, which keeps "never raised" apart from "raised without a
        // manifest". The callback asks the service at the moment of the change; asking after the
        // frames could not tell a manifest that came late from one held in time.
        std::optional<bool> heldAtReady;
        caseMain->Ready()->AddListener(Engine::Delegate<void(const bool&)>([&](const bool& ready) {
            if (ready) heldAtReady = Locator::Get<Assets::IAssetService>()->IsManifestLoaded();
        }));
        start->SetActive(true);
        caseScene.Frame();
        caseScene.Frame();
        ASSERT_TRUE(heldAtReady.has_value()) << "_ready comes in the frame the services are registered";
        EXPECT_EQ(*heldAtReady, c.heldAtReady);
        bool warned = false;
        for (const std::string& line : warnings) warned = warned || line == c.warning;
        EXPECT_EQ(warned, *c.warning != '\0');
        // Shut down while the locals captured by the callbacks still exist, and before the package
        // is replaced for the next case.
        caseScene.Shutdown();
    }
    Engine::DataPaths::SetApplicationDataPath(previous);
    fs::remove_all(package);
}

TEST_F(MainTest, MeasuresTheScreenWithItsCameraWhenCreated) {
    Engine::Node* cameraNode = scene.CreateNode("Camera");
    auto* camera = cameraNode->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(540);
    main->_mainCamera = camera;
    // At 1080 x 2400 the expected height of 1350 goes with a width of 1350 * 1080 / 2400 = 607.5,
    // reported as 608. The orthographic size is half the visible height, so 1350 / 2 = 675
    // replaces the 540 set above.
    Engine::Screen::Set(1080, 2400);
    EXPECT_EQ(Display::ScreenSizeHelper::MainCamera(), nullptr);
    root->SetActive(true);
    EXPECT_EQ(Display::ScreenSizeHelper::MainCamera(), camera);
    EXPECT_FLOAT_EQ(Display::ScreenSizeHelper::Width(), 608);
    EXPECT_FLOAT_EQ(Display::ScreenSizeHelper::Height(), 1350);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 675);
    EXPECT_EQ(Engine::Screen::TargetFrameRate(), 60);
}

TEST_F(MainTest, DrivesTheTickerEveryFrame) {
    root->SetActive(true);
    int ticks = 0;
    // A repeating timer: at 0.1 s a frame the first period is over in the third frame, at 0.3 s,
    // and the second has ended by 0.6 s, while a third would need 0.75 s.
    auto timeout = TickerTimeout::Create(
        0.25f, [&] { ++ticks; }, true);
    for (int i = 0; i < 6; ++i) scene.Frame();
    EXPECT_EQ(ticks, 2) << "0.6 s of frames hold two 0.25 s periods";
    timeout->Dispose();
}

TEST_F(MainTest, DisablingWhileRunningIsAnErrorButQuittingIsQuiet) {
    root->SetActive(true);
    std::vector<Engine::LogEntry> logged;
    // Subscribed after activation, which keeps start-up lines out of the count.
    auto subscription =
        Engine::Log::Subscribe([&](const Engine::LogEntry& entry) { logged.push_back(entry); });
    main->SetEnabled(false);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].kind, Engine::LogKind::Exception);
    EXPECT_EQ(logged[0].text, Main::DISABLE_ERROR);
    // Enabled again so that the shutdown meets a running component, the state in which a disable
    // was just reported as an error.
    main->SetEnabled(true);
    scene.Frame();
    logged.clear();
    scene.Shutdown();
    // Shutdown destroys Main: only the log tells what happened.
    ASSERT_EQ(logged.size(), 1u) << "the quit line, and no disable error after it";
    EXPECT_TRUE(logged[0].text.starts_with("Application ending after ")) << logged[0].text;
    EXPECT_TRUE(logged[0].text.ends_with(" seconds!")) << logged[0].text;
}

TEST_F(MainTest, WithLoggingOffOnlyErrorsAreLogged) {
    settings._loggerEnabled = false;
    std::vector<Engine::LogEntry> logged;
    // Subscribed before activation here, so a start-up message below error level would raise the
    // count as well.
    auto subscription =
        Engine::Log::Subscribe([&](const Engine::LogEntry& entry) { logged.push_back(entry); });
    root->SetActive(true);
    Engine::Log::Info("dropped");
    Engine::Log::Warning("dropped too");
    Engine::Log::Error("kept");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].text, "kept");
}

TEST(SettingsTest, VersionStringServerAndAssetAddresses) {
    Settings settings;
    // The parts are joined by dots and whole ones carry no decimals, while 0.5 keeps its own dot:
    // 2, 0.5, 0 gives 2.0.5.0.
    struct Case {
        Engine::Vector3 version;
        const char* text;
    } cases[] = {{{1, 4, 12}, "1.4.12"}, {{1, 0, 3}, "1.0.3"}, {{2, 0.5f, 0}, "2.0.5.0"}};
    for (const Case& c : cases) {
        settings._version = c.version;
        EXPECT_EQ(settings.VersionString(), c.text);
    }
    settings._remoteServerUrl = "https://remote/";
    settings._localServerUrl = "http://127.0.0.1:9000/";
    settings._remoteAssetsUrl = "https://cdn/";
    settings._localAssetUrl = "/AssetBundles/";
    EXPECT_EQ(settings.ServerUrl(), "https://remote/");
    EXPECT_EQ(settings.AssetsUrl(), "https://cdn/");
    settings._isLocal = true;
    EXPECT_EQ(settings.ServerUrl(), "http://127.0.0.1:9000/");
    // The middle of the local address depends on the machine, so just its two ends are checked.
    EXPECT_TRUE(settings.AssetsUrl().starts_with("file:///")) << settings.AssetsUrl();
    EXPECT_TRUE(settings.AssetsUrl().ends_with("/AssetBundles/"));
    settings._bypassAssetBundles = true;
    EXPECT_FALSE(settings.BypassAssetBundles()) << "never outside an authoring environment";
    settings.SetLiveParameters();
    EXPECT_FALSE(settings.GameConsoleActive());
    EXPECT_FALSE(settings.LoggerEnabled());
    settings.SetLocalParameters();
    EXPECT_TRUE(settings.GameConsoleActive()) << "a development build follows the stored switch";
}

}  // namespace
