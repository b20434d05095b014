/*
 * Runs the program's life cycle. Awake settles the logging level, Start launches a coroutine that
 * registers services one frame later and then raises `_ready`, and Update drives the ticker.
 * `_isRunning` is set in Awake and cleared at quit, which is how OnDisable tells a shutdown from a
 * disable in mid-run.
 */
#include "framework/core/Main.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/Time.h"
#include "framework/core/MainServices.h"
#include "framework/core/TickerController.h"

namespace Framework {

Main::Main() { AddObservable("_ready", _ready, false); }

void Main::DescribeFields(Engine::Fields<Main>& fields) {
    fields.Add("_settings", &Main::_settings).Add("_customServices", &Main::_customServices);
}

void Main::Awake() {
    _isRunning = true;
    Settings* settings = _settings.Get();
    // Missing settings count as logging switched off, so only errors are logged.
    if (!settings || !settings->LoggerEnabled()) Engine::Log::SetErrorsOnly(true);
}

void Main::Start() { StartRoutine(StartUp()); }

Engine::Routine Main::StartUp() {
    co_await Engine::NextFrame{};
    RegisterServices();
    // Set last, so `_ready` turns true only after both Init calls have returned.
    _ready->Set(true);
}

void Main::RegisterServices() {
    MainServices::Init(_settings.Get(), this);
    if (CustomServices* custom = _customServices.Get()) custom->Init();
}

void Main::Update() { TickerController::Update(); }

void Main::OnDisable() {
    if (_isRunning) throw Engine::InvalidOperationError(DISABLE_ERROR);
}

void Main::OnApplicationQuit() {
    Engine::Log::Info("Application ending after " + Engine::Text::GeneralNumber(Engine::Time::RealtimeSinceStartup()) +
                      " seconds!");
    _isRunning = false;
}

}  // namespace Framework
