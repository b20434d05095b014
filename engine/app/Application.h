#pragma once
// Runs the program: sets up data folders, preferences and the log, opens the
// screen (a window, or headless), loads the start scene and drives the frame
// loop until the frame limit, a closed window or a quit request, then calls
// the quit hooks and saves what is unsaved. It owns the one HttpClient, polled
// at the start of every frame and aborted at shutdown.
//   Application app(options);
//   return app.Run();
#include <functional>
#include <memory>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/FramePacer.h"

namespace Engine {

class AudioDevice;
class BundleFolderResolver;
class Display;
class EventSystem;
class HttpClient;
class Scene;
class SceneTemplate;

class Application {
public:
    explicit Application(CommandLineOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application (null outside Run).
    static Application* Current();

    // Called after the scene exists and before the start scene is loaded
    // (the layers above register their systems and types here).
    std::function<void(Application&)> onSetUp;

    // Returns the process exit code: 0 after a clean quit, 1 when the run
    // failed: the start scene is missing or malformed, the log file cannot be
    // opened or a screenshot cannot be written (the message goes to stderr).
    int Run();
    void Quit();

    Scene& GetScene() { return *_scene; }
    Display* GetDisplay() { return _display.get(); }
    AudioDevice* GetAudioDevice() { return _audio.get(); }
    // Null outside Run. Completion callbacks run at the start of a frame,
    // before any component's update.
    HttpClient* GetHttpClient() { return _http.get(); }
    const CommandLineOptions& Options() const { return _options; }
    // The start scene's file: --scene, else scenes/start.json in the content.
    std::string StartScenePath() const;

private:
    void SetUpFolders();
    // Windowed runs on the real clock wait here for the next frame's time.
    void PaceFrame();
    // False when a screenshot could not be written (the message is on stderr).
    bool TakeScreenshots(int64_t frame, bool last);

    CommandLineOptions _options;
    std::unique_ptr<Display> _display;
    std::unique_ptr<AudioDevice> _audio;
    std::unique_ptr<BundleFolderResolver> _bundles;
    std::unique_ptr<HttpClient> _http;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<EventSystem> _eventSystem;
    std::unique_ptr<SceneTemplate> _startScene;
    FramePacer _pacer;
    bool _vSyncAsked = false;
    bool _vSync = false;  // asked for, and the renderer has it
};

}  // namespace Engine
