/*
 * Brings the framework up in stages and then serves it each frame. The settings decide in Awake,
 * StartUp and Update alike whether the console takes part, and a missing settings reference leaves
 * it off. The running flag spans Awake to application quit and lets OnDisable tell a wrong disable
 * from a shutdown. Code that needs the services has to wait for the ready observable, which is set
 * last.
 */
#include "framework/app/Main.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/serialize/SceneTemplate.h"
#include "framework/app/MainServices.h"
#include "framework/assets/IAssetService.h"
#include "framework/core/Locator.h"
#include "framework/core/TickerController.h"
#include "framework/devtools/GameConsole.h"
#include "framework/display/ScreenSizeHelper.h"

namespace Framework {

Main::Main() {
    AddObservable("_ready", _ready, false);
}

void Main::DescribeFields(Engine::Fields<Main>& fields) {
    fields.Add<&Main::_settings>("_settings")
        .Add<&Main::_customServices>("_customServices")
        .Add<&Main::_gameConsole>("_gameConsole")
        .Add<&Main::_mainCamera>("_mainCamera");
}

void Main::Awake() {
    _isRunning = true;
    Settings* settings = _settings.Get();
    // Missing settings count as logging turned off, so only errors get through.
    if (!settings || !settings->LoggerEnabled()) Engine::Log::SetErrorsOnly(true);
    if (settings && settings->GameConsoleActive() && _gameConsole) CreateGameConsole(*settings);
    Display::ScreenSizeHelper::Init(_mainCamera.Get());
}

void Main::CreateGameConsole(Settings& settings) {
    Engine::Node* created = Engine::Instantiate(*_gameConsole.Get()->GetNode(), GetNode());
    auto* console = created ? created->GetComponent<Devtools::GameConsole>() : nullptr;
    // From here the field holds the live console instead of the template; if no node was created
    // or it has no console component, the field is assigned null and StartUp skips the console.
    _gameConsole = console;
    if (console) console->Init(&settings);
}

void Main::Start() {
    StartRoutine(StartUp());
}

Engine::Routine Main::StartUp() {
    co_await Engine::NextFrame{};
    // Has to precede the manifest load, which looks the asset service up in the locator.
    RegisterServices();
    Settings* settings = _settings.Get();
    if (settings && settings->GameConsoleActive()) {
        if (Devtools::GameConsole* console = _gameConsole.Get()) console->CheckForAutomatorIntent();
    }
    // A bundle's dependencies are known only from the manifest, so it is in
    // before anything that waits for "_ready" asks for a bundle. The package's
    // manifest reads at once; one from the content server takes its frames,
    // and a failed one leaves the loads to say what they miss.
    auto manifestDone = std::make_shared<bool>(false);
    // The callback owns a share of the flag, so it can still write to it if it fires after this
    // routine is gone.
    Locator::Get<Assets::IAssetService>()->LoadManifest([manifestDone](bool) { *manifestDone = true; });
    while (!*manifestDone) co_await Engine::NextFrame{};
    _ready->Set(true);
}

void Main::RegisterServices() {
    MainServices::Init(_settings.Get(), this);
    if (CustomServices* custom = _customServices.Get()) custom->Init();
}

void Main::Update() {
    // Runs ahead of the settings check, so the ticker advances even in builds without the console.
    TickerController::Update();
    Settings* settings = _settings.Get();
    if (!settings || !settings->GameConsoleActive()) return;
    // The keys win when both happen in one frame. Touch only opens, so fingers resting on the
    // screen for many frames do not flip the console open and shut.
    if (ConsoleToggleKeyReleased()) {
        Devtools::GameConsole::ToggleOpenClose();
    } else if (ConsoleOpenTouch()) {
        Devtools::GameConsole::Open();
    }
}

bool Main::ConsoleToggleKeyReleased() {
    return Engine::Input::GetKeyUp(Engine::KeyCode::Backquote) ||
           Engine::Input::GetKeyUp(Engine::KeyCode::Backslash);
}

bool Main::ConsoleOpenTouch() {
    return Engine::Input::TouchCount() > 2;
}

// Does nothing before Awake has run or after OnApplicationQuit has cleared the flag; in between it
// throws.
void Main::OnDisable() {
    if (_isRunning) throw Engine::InvalidOperationError(DISABLE_ERROR);
}

void Main::OnApplicationQuit() {
    Engine::Log::Info("Application ending after " +
                      Engine::Text::GeneralNumber(Engine::Time::RealtimeSinceStartup()) + " seconds!");
    _isRunning = false;
}

}  // namespace Framework
