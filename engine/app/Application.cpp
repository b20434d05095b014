#include "engine/app/Application.h"

#include <cstdio>
#include <cstdlib>

#include "engine/anim/Animation.h"
#include "engine/app/EngineTypes.h"
#include "engine/app/SceneRaycaster.h"
#include "engine/audio/AudioDevice.h"
#include "engine/bundles/BundleFolderResolver.h"
#include "engine/core/Log.h"
#include "engine/effects/WorldPass.h"
#include "engine/input/EventSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/LaunchExtras.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/Display.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {
Application* currentApplication = nullptr;

// For pacing when the system does not tell the screen's refresh rate.
constexpr int DEFAULT_REFRESH_RATE = 60;

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

void FlushPreferences() {
    PreferencesStore::Instance().FlushIfDirty();
}
}  // namespace

Application::Application(CommandLineOptions options) : _options(std::move(options)) {}

Application::~Application() {
    if (currentApplication == this) currentApplication = nullptr;
}

Application* Application::Current() {
    return currentApplication;
}

void Application::Quit() {
    if (_scene) _scene->RequestQuit();
}

std::string Application::StartScenePath() const {
    if (!_options.sceneFile.empty()) return _options.sceneFile;
    return (DataPaths::ApplicationDataPath() / "scenes" / "start.json").string();
}

void Application::SetUpFolders() {
    if (!_options.dataFolder.empty()) DataPaths::SetPersistentDataPath(_options.dataFolder);
    if (!_options.content.empty()) DataPaths::SetApplicationDataPath(_options.content);
    PreferencesStore::Configure(DataPaths::PersistentDataPath());
    LaunchExtras::Clear();
    for (const auto& [key, value] : _options.extras) LaunchExtras::Set(key, value);
}

bool Application::TakeScreenshots(int64_t frame, bool last) {
    bool written = true;
    for (const ScreenshotRequest& request : _options.screenshots) {
        if (request.frame == frame || (last && request.frame == -1)) {
            if (Result<void> saved = _display->GetRenderer().SaveScreenshot(request.path)) {
                Log::Info("Screenshot of frame {} written to {}", frame, request.path);
            } else {
                std::fprintf(stderr, "planets: cannot write the screenshot %s: %s\n", request.path.c_str(),
                             saved.Error().c_str());
                written = false;
            }
        }
    }
    return written;
}

void Application::PaceFrame() {
    // The screen's own refresh paces the frames when vertical sync is asked for
    // and the renderer has it; otherwise a sleep to the frame's deadline does.
    const bool wantVSync = Screen::VSyncCount() > 0;
    if (wantVSync != _vSyncAsked) {
        _vSyncAsked = wantVSync;
        _vSync = _display->GetRenderer().SetVSync(wantVSync) && wantVSync;
    }
    const int refreshRate = _display->RefreshRate() > 0 ? _display->RefreshRate() : DEFAULT_REFRESH_RATE;
    if (_vSync) {
        // Only a guard against a sync that does not hold: twice the synced rate is never reached.
        _pacer.SetFramesPerSecond(2.0 * refreshRate / Screen::VSyncCount());
    } else {
        _pacer.SetFramesPerSecond(Screen::TargetFrameRate() > 0 ? Screen::TargetFrameRate() : refreshRate);
    }
    _pacer.WaitForNextFrame();
}

int Application::Run() {
    currentApplication = this;
    // A release build logs errors only, from the very first line on.
    if (!Device::IsDevelopmentBuild()) Log::SetErrorsOnly(true);
    if (!_options.logFile.empty() && !Log::SetFileSink(_options.logFile)) {
        std::fprintf(stderr, "planets: cannot open log file %s\n", _options.logFile.c_str());
        return 1;
    }
    SetUpFolders();
    Time::Reset();
    if (_options.fixedDeltaTime > 0) Time::SetFixedStep(_options.fixedDeltaTime);

    DisplayOptions displayOptions;
    displayOptions.title = "Planets";
    displayOptions.width = _options.width;
    displayOptions.height = _options.height;
    bool wantHeadless = _options.headless || !HasDisplay();
    displayOptions.mode = wantHeadless ? DisplayMode::Headless : DisplayMode::Windowed;
    _display = std::make_unique<Display>(displayOptions);
    if (_display->IsHeadless() && !_options.headless) Log::Info("No display available: running headless");
    // Sound never stops the program: without an output device it mixes unheard.
    _audio = std::make_unique<AudioDevice>();
    _http = std::make_unique<HttpClient>();

    _scene = std::make_unique<Scene>();
    RegisterEngineTypes();
    InstallAnimation(*_scene);
    _scene->AddSystem(FramePhase::Render,
                      [this] { _display->GetRenderer().Clear(Color(0.13f, 0.16f, 0.29f, 1)); });
    InstallEffects(*_scene, *_display);
    InstallUi(*_scene, *_display);
    _eventSystem = InstallInput(*_scene, *_display, &SceneRaycaster::RaycastAll);
    if (onSetUp) onSetUp(*this);
    _scene->AddSystem(FramePhase::FrameEnd, Delegate<void()>::Bind<&FlushPreferences>());

    std::string scenePath = StartScenePath();
    Result<std::string> text = FileSystem::ReadRegularText(scenePath, SceneTemplate::MAX_FILE_BYTES);
    if (!text) {
        std::fprintf(stderr, "planets: cannot read the start scene: %s\n", text.Error().c_str());
        return 1;
    }
    // The start scene may name assets of the shipped bundles ("shared/music:lobby.ogg").
    _bundles = std::make_unique<BundleFolderResolver>(DataPaths::ApplicationDataPath() / "AssetBundles" /
                                                      std::string(Device::PlatformName()));
    try {
        _startScene = SceneTemplate::Parse(*text, scenePath, _bundles.get());
    } catch (const ContentError& error) {
        std::fprintf(stderr, "planets: %s\n", error.what());
        return 1;
    }
    Instantiate(*_startScene, nullptr, _scene.get());

    int64_t frame = 0;
    int exitCode = 0;
    for (;;) {
        _display->PumpEvents();
        if (_display->CloseRequested()) break;
        _http->Poll();
        _scene->Frame();
        ++frame;
        bool last = (_options.frames > 0 && frame >= _options.frames) || _scene->QuitRequested();
        // A run asked for a picture it cannot deliver has failed: stop at once,
        // still shutting down and saving as after any other ending.
        if (!TakeScreenshots(frame, last)) {
            exitCode = 1;
            last = true;
        }
        _display->GetRenderer().Present();
        if (last) break;
        // Headless and fixed-step runs are for machines: they never wait.
        if (!_display->IsHeadless() && _options.fixedDeltaTime <= 0) PaceFrame();
    }
    _scene->Shutdown();
    // What is still running is dropped with its callbacks: nothing would poll it again.
    _http.reset();
    PreferencesStore::Instance().Save();
    Log::SetFileSink("");
    _eventSystem.reset();
    _scene.reset();
    _startScene.reset();
    _bundles.reset();
    _audio.reset();
    currentApplication = nullptr;
    return exitCode;
}

}  // namespace Engine
