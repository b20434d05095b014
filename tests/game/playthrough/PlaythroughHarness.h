#pragma once
// Plays the real program inside a test: the program's own start-up, the start
// scene and the built content, headless, one fixed step of 1/60 s a frame,
// with a simulated mouse on the event system. The program runs on a thread of
// its own that stops at the end of every frame and hands the turn to the test,
// so the test reads and drives a still scene and the two never run at once:
//   PlaythroughHarness game;
//   ASSERT_TRUE(game.Start());
//   ASSERT_TRUE(game.Tap("Start/Interface/Panel/Back"));
//   ASSERT_TRUE(game.WaitUntil([&] { return game.Find("Start/Places/World") != nullptr; }, 300, "the
//   world")); game.Screenshot("world"); EXPECT_EQ(game.Quit(), 0);
// Each test gets its own output folder (screenshots, the log, a fresh data
// folder unless the options keep the last one).
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/navigation/SceneTypes.h"

namespace Engine {
class Application;
class Texture;
}  // namespace Engine

namespace Game::Navigation {
class NavigationModel;
}

namespace Playthrough {

struct PlaythroughOptions {
    // Empty: the built start scene.
    std::string sceneFile;
    // The application data folder; empty: the built content (build/share/planets).
    std::filesystem::path content;
    int width = 1280;
    int height = 720;
    // Starts on what an earlier run of the same test left in the data folder
    // (a restart) instead of an empty one.
    bool keepData = false;
    // Preferences stored before a fresh start, as the store's JSON object
    // (R"({"language": "es"})"); empty: none.
    std::string preferences;
};

class PlaythroughHarness {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    explicit PlaythroughHarness(PlaythroughOptions options = {});
    // Quits a program still running and waits for it.
    ~PlaythroughHarness();
    PlaythroughHarness(const PlaythroughHarness&) = delete;
    PlaythroughHarness& operator=(const PlaythroughHarness&) = delete;

    // Starts the program and runs its first frame. False (with a test failure)
    // when it ended instead.
    bool Start();
    // Runs that many frames; false (with a failure) when the program ended first.
    bool RunFrames(int count);
    // Presses and releases the mouse at the centre of the node on screen. Fails
    // (pressing nothing) when the node is missing or inactive, or when the top
    // hit under that point is neither the node nor one of its children.
    bool Tap(std::string_view nodePath);
    // Presses at `from`, moves to `to` in even steps over `frames` frames and
    // releases there (screen pixels from the bottom-left corner).
    bool Drag(Engine::Vector2 from, Engine::Vector2 to, int frames);
    // Presses and releases a key of the keyboard, a frame each ("back" is Escape).
    bool PressKey(Engine::KeyCode key);
    // Runs frames until `condition` holds, checking before each. On a time-out
    // it fails with the navigation's step, the places loaded and a screenshot.
    bool WaitUntil(const std::function<bool()>& condition, int maxFrames, std::string_view what = {});
    // Waits until a change of place has ended in a place of `type`: the step
    // Idle, that scene type, and one place loaded (none for the lobby).
    bool WaitForPlace(Game::Navigation::SceneTypes type, int maxFrames);
    // The current frame as a picture, also written as a PNG into the output
    // folder ("03-world.png": numbered in the order taken).
    std::unique_ptr<Engine::Texture> Screenshot(std::string_view name);
    // Asks the program to quit and waits for it; its exit code (-1 when it never ran).
    int Quit();

    bool Running() const { return _thread.joinable() && !_ended; }
    int64_t FrameCount() const { return _frames; }

    // --- the live program (between frames)
    Engine::Scene& Scene() const;
    Engine::Application& Application() const { return *_application; }
    // A node by its path from the top ("Start/Interface/Panel"), or null.
    Engine::Node* Find(std::string_view path) const;
    template <class T>
    T* Get(std::string_view path) const {
        Engine::Node* node = Find(path);
        return node ? node->GetComponent<T>() : nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        return Scene().FindAll<T>(includeInactive);
    }
    // Where a node shows on screen: its rectangle's centre for an interface
    // node, else its position under the main camera.
    static Engine::Vector2 ScreenCentre(const Engine::Node& node);
    // The navigation's model; null until something asked for the navigation.
    const Game::Navigation::NavigationModel* Navigation() const;
    // The places the place loaders hold: what is under each WorldLoader node.
    std::vector<Engine::Node*> LoadedPlaces() const;
    // The navigation's step and scene type and what each place loader holds.
    std::string Describe() const;
    // Every line logged since this harness started.
    std::vector<Engine::LogEntry> LogLines() const;
    // How many of those lines hold `text`.
    size_t CountLogLines(std::string_view text) const;

    const std::filesystem::path& OutputFolder() const { return _output; }
    const std::filesystem::path& DataFolder() const { return _data; }
    // The built content (build/share/planets), copied for a test that changes
    // it (replacing an earlier copy): beside the test's output folder, which a
    // fresh start empties. Returns the copy's folder.
    static std::filesystem::path CopyBuiltContent();
    // Where a bundle of a content folder lies ("worlds/1/world").
    static std::filesystem::path BundleFile(const std::filesystem::path& content, std::string_view bundle);
    // The output folder of the running test (below the build folder).
    static std::filesystem::path TestOutputFolder();
    // The fraction of pixels of `a` and `b` that differ visibly (1 when the sizes differ).
    static double DifferentPixels(const Engine::Texture& a, const Engine::Texture& b);

private:
    enum class Turn { Program, Test };

    void RunProgram();
    // Called by the program at the end of each frame: waits for the test's turn to end.
    void OnFrameEnd();
    // Lets the program run one frame; false when it has ended.
    bool Step();
    static void ResetProcessState();

    PlaythroughOptions _options;
    std::filesystem::path _output;
    std::filesystem::path _data;
    std::unique_ptr<Engine::Application> _application;
    Engine::SimulatedInput _input;
    Engine::LogSubscription _logSubscription;
    mutable std::mutex _logMutex;
    std::vector<Engine::LogEntry> _log;

    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _changed;
    Turn _turn = Turn::Program;
    bool _ended = false;
    int _exitCode = -1;
    std::string _failure;  // what escaped the program's thread
    int64_t _frames = 0;
};

}  // namespace Playthrough
