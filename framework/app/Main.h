#pragma once
// The start-up component on the root node of the start scene. When created it
// sets up logging and, where the build allows it, the developer console, then
// measures the screen with the main camera; one
// frame after it starts it registers the framework's and then the game's
// services, loads the bundle manifest and raises "_ready". Every frame it drives the ticker and watches
// the console's keys. It hosts the framework's frame routines, so it must
// never be disabled.
#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/Camera.h"
#include "framework/app/CustomServices.h"
#include "framework/core/IMain.h"
#include "framework/core/Settings.h"
#include "framework/devtools/GameConsoleTemplate.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace Framework {

class Main : public Mvvm::ObservableBehaviour, public IMain {
    ENGINE_TYPE(Main, Mvvm::ObservableBehaviour, IMain)
public:
    static constexpr const char* DISABLE_ERROR =
        "Main cannot be disable! If this is happening is also likely to disrupt all Coroutine!";

    Main();
    static void DescribeFields(Engine::Fields<Main>& fields);

    Engine::Node* RootNode() const override { return GetNode(); }
    Engine::Node* RootTransform() const override { return GetNode(); }
    Engine::Component* Behaviour() override { return this; }

    bool IsRunning() const { return _isRunning; }
    const std::shared_ptr<Mvvm::Observable<bool>>& Ready() const { return _ready; }

    Engine::Ref<Settings> _settings;
    Engine::Ref<CustomServices> _customServices;
    // The console's template; once created, the console itself.
    Devtools::GameConsoleTemplate _gameConsole;
    // The camera the screen measurements frame (widened on tall portrait screens).
    Engine::Ref<Engine::Camera> _mainCamera;

    // The keys that open and close the console: backquote or backslash released this frame.
    static bool ConsoleToggleKeyReleased();
    // More than two fingers on the screen open the console.
    static bool ConsoleOpenTouch();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

private:
    Engine::Routine StartUp();
    void RegisterServices();
    void CreateGameConsole(Settings& settings);

    bool _isRunning = false;
    std::shared_ptr<Mvvm::Observable<bool>> _ready;
};

}  // namespace Framework
