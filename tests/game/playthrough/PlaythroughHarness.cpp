/*
 * Runs the whole program on a thread of its own, headless and with a fixed frame time, and lets a
 * test drive it frame by frame. The two threads take turns: the program stops at the end of each
 * frame until the test asks for the next, so the test can read the scene and set input while
 * nothing moves. Start waits for the first frame, the input and waiting methods are built on
 * single steps, and Quit lets the program run out and joins it. Log entries are collected beside
 * this under a lock of their own.
 */
#include "PlaythroughHarness.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>

#include "app/StartUp.h"
#include "engine/app/Application.h"
#include "engine/core/TypeOf.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/analytics/IAnalyticsService.h"
#include "framework/assets/IAssetService.h"
#include "framework/assets/LoadingSpinnerService.h"
#include "framework/audio/IAudioService.h"
#include "framework/core/ActionsListService.h"
#include "framework/core/IMain.h"
#include "framework/core/Locator.h"
#include "framework/core/Settings.h"
#include "framework/core/StateRulerService.h"
#include "framework/core/TickerController.h"
#include "framework/data/PlayerPrefsProxy.h"
#include "framework/display/ScreenSizeHelper.h"
#include "framework/text/ILocalizationService.h"
#include "framework/touch/BackButtonService.h"
#include "game/navigation/NavigationService.h"
#include "game/navigation/WorldLoader.h"
#include "game/worlds/PlanetsService.h"

namespace Playthrough {

namespace fs = std::filesystem;
using Engine::Vector2;

namespace {
// A channel this far apart is a visible change, not a rounding difference.
constexpr int VISIBLE_CHANNEL_DIFFERENCE = 8;

// Test names of parameterised suites contain slashes, which would otherwise make subfolders:
// "Places/Tour.Run/0" becomes "Places_Tour.Run_0".
std::string SafeFileName(std::string_view name) {
    std::string safe(name);
    for (char& c : safe) {
        if (c == '/' || c == '\\' || c == ' ' || c == ':') c = '_';
    }
    return safe;
}

fs::path BuiltContent() {
    return fs::path(PLANETS_BINARY_DIR) / "share" / "planets";
}

// Counts the PNG files directly in the folder. A folder that cannot be opened counts as 0 because
// its error goes into the error code instead of being thrown.
int CountPictures(const fs::path& folder) {
    int count = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".png") ++count;
    }
    return count;
}
}  // namespace

// The output folder is named after the running test, so a second harness in the same test gets the
// same one. With keepData it finds the first one's data there, which is how a restart is played;
// the given preferences are then ignored. Without it the folder is emptied first. _data is built
// from _output, so _output has to be declared before it.
PlaythroughHarness::PlaythroughHarness(PlaythroughOptions options)
    : _options(std::move(options)), _output(TestOutputFolder()), _data(_output / "data") {
    if (!_options.keepData) fs::remove_all(_output);
    fs::create_directories(_data);
    if (!_options.keepData && !_options.preferences.empty()) {
        std::ofstream(_data / Engine::PreferencesStore::FILE_NAME) << _options.preferences;
    }
    if (_options.content.empty()) _options.content = BuiltContent();
    // Subscribed here and not in Start, so entries written before the program runs are kept too.
    // The lock is needed because the program's thread logs while the test may be reading.
    _logSubscription = Engine::Log::Subscribe([this](const Engine::LogEntry& entry) {
        std::lock_guard lock(_logMutex);
        _log.push_back(entry);
    });
}

// A thread that is still joinable when it is destroyed ends the whole process, so it is joined on
// each path: by Quit if the program still runs, directly if it ended by itself. The subscription
// goes last, so the closing lines are still collected, and before the list they go into.
PlaythroughHarness::~PlaythroughHarness() {
    if (_thread.joinable()) {
        if (!_ended) Quit();
        if (_thread.joinable()) _thread.join();
    }
    _logSubscription.Reset();
}

fs::path PlaythroughHarness::TestOutputFolder() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside-a-test";
    return fs::path(PLANETS_BINARY_DIR) / "test-output" / "playthrough" / SafeFileName(name);
}

// The copy lies beside the output folder, as "<test>-content", because the constructor may empty
// the output folder itself. An older copy is removed first, since fs::copy reports an error for
// files that exist already. A test can change the copy without touching the built content.
fs::path PlaythroughHarness::CopyBuiltContent() {
    fs::path folder = TestOutputFolder().string() + "-content";
    fs::remove_all(folder);
    fs::create_directories(folder.parent_path());
    fs::copy(BuiltContent(), folder, fs::copy_options::recursive);
    return folder;
}

fs::path PlaythroughHarness::BundleFile(const fs::path& content, std::string_view bundle) {
    return content / "AssetBundles" / std::string(Engine::Device::PlatformName()) / std::string(bundle);
}

// Call it only while no program thread is running: it drops shared services without taking a turn.
// Start calls it before a run and Quit after the join.
void PlaythroughHarness::ResetProcessState() {
    // What one run of the program leaves behind in the process: services the
    // locator made or was given, the ticker's callbacks, the preferences
    // read, the screen measured, the folders and the device's input.
    using Framework::Locator;
    Locator::Reset<Framework::IMain>();
    Locator::Reset<Framework::Settings>();
    Locator::Reset<Framework::Assets::IAssetService>();
    Locator::Reset<Framework::Audio::IAudioService>();
    Locator::Reset<Framework::Text::ILocalizationService>();
    Locator::Reset<Framework::Analytics::IAnalyticsService>();
    Locator::Reset<Framework::Assets::LoadingSpinnerService>();
    Locator::Reset<Framework::ActionsListService>();
    Locator::Reset<Framework::StateRulerService>();
    Locator::Reset<Framework::Touch::BackButtonService>();
    Locator::Reset<Game::Navigation::NavigationService>();
    Locator::Reset<Game::Worlds::PlanetsService>();
    Framework::TickerController::Clear();
    Framework::Data::PlayerPrefsProxy::ClearCaches();
    Framework::Display::ScreenSizeHelper::Reset();
    Engine::DataPaths::Reset();
    Engine::Input::Reset();
}

bool PlaythroughHarness::Start() {
    // Quit joins the thread, so after it the same harness can be started again.
    if (_thread.joinable()) {
        ADD_FAILURE() << "the program was started already";
        return false;
    }
    ResetProcessState();
    Engine::CommandLineOptions options;
    options.headless = true;
    options.fixedDeltaTime = FRAME_SECONDS;
    options.dataFolder = _data.string();
    options.content = _options.content.string();
    options.sceneFile = _options.sceneFile;
    options.width = _options.width;
    options.height = _options.height;
    // A restart on the same data writes a log of its own beside the first.
    fs::path log = _output / "log.txt";
    // The first free name wins: log.txt, then log-2.txt, then log-3.txt.
    for (int run = 2; fs::exists(log); ++run) log = _output / ("log-" + std::to_string(run) + ".txt");
    options.logFile = log.string();
    _application = std::make_unique<Engine::Application>(std::move(options));
    // The program sets itself up first; then the frame hook is added to its scene and its event
    // system is switched to the test's input.
    _application->onSetUp = [this](Engine::Application& application) {
        App::SetUp(application);
        application.GetScene().AddSystem(
            Engine::FramePhase::FrameEnd,
            Engine::Delegate<void()>::Bind<&PlaythroughHarness::OnFrameEnd>(this));
        Engine::EventSystem::Instance()->SetInputSource(&_input);
    };
    // Set without the lock, which is fine only because the thread that reads them does not exist
    // yet.
    _turn = Turn::Program;
    _ended = false;
    _thread = std::thread([this] { RunProgram(); });
    std::unique_lock lock(_mutex);
    // Wakes either at the end of the first frame or when the program has ended before it; both
    // hand the turn to the test, and _ended tells them apart.
    _changed.wait(lock, [this] { return _turn == Turn::Test; });
    if (_ended) {
        ADD_FAILURE() << "the program ended before its first frame (exit code " << _exitCode << ") "
                      << _failure;
        return false;
    }
    return true;
}

void PlaythroughHarness::RunProgram() {
    int exitCode = 1;
    std::string failure;
    try {
        exitCode = _application->Run();
    } catch (const std::exception& error) {
        // An exception leaving the thread's function would end the test process, so the message is
        // kept for the test's thread to report. The exit code then stays 1.
        failure = error.what();
    }
    // SDL keeps per-thread data (its error text) that it frees only for threads
    // it made itself; this one is ours.
    SDL_TLSCleanup();
    // Passing the turn on is part of ending: a test waiting in Start or Step would otherwise never
    // wake.
    std::lock_guard lock(_mutex);
    _exitCode = exitCode;
    _failure = failure;
    _ended = true;
    _turn = Turn::Test;
    _changed.notify_all();
}

// Runs on the program's thread and holds it there until the test calls Step. Waiting releases the
// mutex, so the test can take the turn.
void PlaythroughHarness::OnFrameEnd() {
    std::unique_lock lock(_mutex);
    ++_frames;
    _turn = Turn::Test;
    _changed.notify_all();
    _changed.wait(lock, [this] { return _turn == Turn::Program; });
}

bool PlaythroughHarness::Step() {
    std::unique_lock lock(_mutex);
    // Without a running program nobody would pass the turn back, and the wait below would last for
    // ever.
    if (_ended || !_thread.joinable()) return false;
    _turn = Turn::Program;
    _changed.notify_all();
    // The turn is part of the condition, so neither a spurious wake-up nor a notification sent
    // before this wait can break the order.
    _changed.wait(lock, [this] { return _turn == Turn::Test; });
    return !_ended;
}

// Here the end of the program is a test failure. Quit, which expects it, uses Step directly.
bool PlaythroughHarness::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        if (!Step()) {
            ADD_FAILURE() << "the program ended after frame " << _frames << " (exit code " << _exitCode
                          << ") " << _failure;
            return false;
        }
    }
    return true;
}

// Calling it again is harmless and returns the same exit code.
int PlaythroughHarness::Quit() {
    if (!_thread.joinable()) return _exitCode;
    if (!_ended) {
        // Asked for while the program stands at a frame's end; the steps then let it finish its
        // shutdown, until Step reports that it is over.
        _application->Quit();
        while (Step()) {
        }
    }
    _thread.join();
    if (!_failure.empty()) ADD_FAILURE() << "the program failed: " << _failure;
    ResetProcessState();
    return _exitCode;
}

// Needs a Start before it, as there is no application to ask until then.
Engine::Scene& PlaythroughHarness::Scene() const {
    return _application->GetScene();
}

Engine::Node* PlaythroughHarness::Find(std::string_view path) const {
    if (!_application || !Running()) return nullptr;
    return Scene().FindByPath(path);
}

Vector2 PlaythroughHarness::ScreenCentre(const Engine::Node& node) {
    if (auto* rect = node.GetComponent<Engine::RectTransform>()) {
        std::array<Engine::Vector3, 4> corners = rect->WorldCorners();
        // Corners 0 and 2 lie opposite each other, so their midpoint is the centre even of a
        // rotated rectangle.
        Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        auto* canvas = node.GetComponentInParent<Engine::Canvas>(true);
        // A rectangle is projected with its root canvas's camera, null without a canvas; a node
        // without a rectangle goes through the main camera at its position.
        const Engine::Camera* camera = canvas ? canvas->RootCanvas()->EventCamera() : nullptr;
        Engine::Vector3 screen = Engine::Camera::WorldToScreen(camera, centre);
        return {screen.x, screen.y};
    }
    Engine::Vector3 screen = Engine::Camera::WorldToScreen(Engine::Camera::Main(), node.Position());
    return {screen.x, screen.y};
}

bool PlaythroughHarness::Tap(std::string_view nodePath) {
    Engine::Node* node = Find(nodePath);
    if (!node || !node->ActiveInHierarchy()) {
        ADD_FAILURE() << "Tap(" << nodePath << "): " << (node ? "the node is inactive" : "no such node")
                      << "; " << Describe();
        return false;
    }
    Vector2 point = ScreenCentre(*node);
    std::vector<Engine::RaycastResult> hits = Engine::EventSystem::Instance()->RaycastAll(point);
    // A real player could not press a covered button, so the tap fails unless the top hit belongs
    // to the node. The message names what lies above it, such as a curtain still closed.
    if (hits.empty() || !hits.front().node || !hits.front().node->IsChildOf(node)) {
        ADD_FAILURE() << "Tap(" << nodePath << "): at (" << point.x << ", " << point.y << ") the top hit is "
                      << (hits.empty() || !hits.front().node ? std::string("nothing")
                                                             : hits.front().node->Path());
        return false;
    }
    _input.PressMouseButton(Engine::MouseButton::Left, point);
    // Press and release get a frame each, so that the program sees both states.
    if (!RunFrames(1)) return false;
    _input.ReleaseMouseButton(Engine::MouseButton::Left, point);
    return RunFrames(1);
}

// Takes frames + 2 frames: one for the press, one for each move and one for the release. From x =
// 100 to 200 in 4 frames the pointer goes to 125, 150, 175 and 200, so it is released where it
// already is. Fewer than 1 is treated as 1, so there is at least one move.
bool PlaythroughHarness::Drag(Vector2 from, Vector2 to, int frames) {
    if (frames < 1) frames = 1;
    _input.PressMouseButton(Engine::MouseButton::Left, from);
    if (!RunFrames(1)) return false;
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        _input.MoveMouse(from + (to - from) * t);
        if (!RunFrames(1)) return false;
    }
    _input.ReleaseMouseButton(Engine::MouseButton::Left, to);
    return RunFrames(1);
}

bool PlaythroughHarness::PressKey(Engine::KeyCode key) {
    // Keys are read from the device's state, which each frame's input step advances.
    Engine::Input::Device().PressKey(key);
    if (!RunFrames(1)) return false;
    Engine::Input::Device().ReleaseKey(key);
    return RunFrames(1);
}

// The condition is tested before the first frame and again after each one. With maxFrames 10 that
// is up to 11 tests and 10 frames, and with 0 a single test without any frame.
bool PlaythroughHarness::WaitUntil(const std::function<bool()>& condition, int maxFrames,
                                   std::string_view what) {
    for (int waited = 0;; ++waited) {
        if (condition()) return true;
        if (waited == maxFrames) break;
        if (!RunFrames(1)) return false;
    }
    fs::path picture;
    if (Running()) {
        std::string name = "timeout-" + SafeFileName(what.empty() ? "condition" : what);
        Screenshot(name);
        // Screenshot puts a number in front of the name and adds the extension, so this path is
        // only close to the real one; hence "(numbered)" in the message.
        picture = _output / name;
    }
    ADD_FAILURE() << "waited " << maxFrames << " frames for " << (what.empty() ? "the condition" : what)
                  << "; " << Describe()
                  << "; screenshot: " << (picture.empty() ? "none" : picture.string() + " (numbered)");
    return false;
}

bool PlaythroughHarness::WaitForPlace(Game::Navigation::SceneTypes type, int maxFrames) {
    using Game::Navigation::SceneTypes;
    using Game::Navigation::TransitionStates;
    // Outside the lobby exactly one place must be loaded, in the lobby none. The count makes the
    // wait go on while an old place is still there beside the new one.
    size_t places = type == SceneTypes::Lobby ? 0 : 1;
    return WaitUntil(
        [&] {
            const Game::Navigation::NavigationModel* navigation = Navigation();
            return navigation && navigation->TransitionState == TransitionStates::Idle &&
                   navigation->SceneType == type && LoadedPlaces().size() == places;
        },
        maxFrames, "the " + std::string(Engine::EnumName(type)) + " place");
}

std::unique_ptr<Engine::Texture> PlaythroughHarness::Screenshot(std::string_view name) {
    if (!Running()) {
        ADD_FAILURE() << "Screenshot(" << name << "): the program is not running";
        return nullptr;
    }
    Engine::Renderer& renderer = _application->GetDisplay()->GetRenderer();
    // The number follows from the pictures already in the folder, so a restart on the same data
    // continues the row: with 3 pictures there, "after tap" becomes "04-after_tap.png".
    int number = CountPictures(_output) + 1;
    std::string prefix = (number < 10 ? "0" : "") + std::to_string(number) + "-";
    fs::path path = _output / (prefix + SafeFileName(name) + ".png");
    if (Engine::Result<void> saved = renderer.SaveScreenshot(path.string()); !saved) {
        // A picture that cannot be written fails the test, but the frame is still read and
        // returned, so comparisons can go on.
        ADD_FAILURE() << "cannot write " << path << ": " << saved.Error();
    }
    return renderer.ReadFrame();
}

const Game::Navigation::NavigationModel* PlaythroughHarness::Navigation() const {
    using Game::Navigation::NavigationService;
    // Get would make the service if there were none, and merely looking must not do that before
    // the program has. The returned pointer is borrowed from the service and must not be kept past
    // Quit.
    if (!Framework::Locator::Exists<NavigationService>()) return nullptr;
    return Framework::Locator::Get<NavigationService>()->Model().get();
}

// The nodes belong to the scene, so use them before the next step. Whatever hangs under a loader
// is listed, without asking whether it is alive.
std::vector<Engine::Node*> PlaythroughHarness::LoadedPlaces() const {
    std::vector<Engine::Node*> places;
    if (!_application || !Running()) return places;
    for (Game::Navigation::WorldLoader* loader : FindAll<Game::Navigation::WorldLoader>(true)) {
        for (const auto& child : loader->GetNode()->Children()) places.push_back(child.get());
    }
    return places;
}

// Made for failure messages, so it has to work at any time: without a navigation service it says
// so, and without a running program it stops before it touches the scene.
std::string PlaythroughHarness::Describe() const {
    std::ostringstream text;
    if (const Game::Navigation::NavigationModel* navigation = Navigation()) {
        const auto& model = *navigation;
        text << "transition state " << Engine::EnumName(model.TransitionState) << ", scene type "
             << Engine::EnumName(model.SceneType) << ", world "
             << (model.World ? std::to_string(model.World->Id) : std::string("none")) << ", level "
             << (model.Level ? std::to_string(model.Level->Id) : std::string("none"));
    } else {
        text << "no navigation yet";
    }
    if (!_application || !Running()) return text.str() + "; the program is not running";
    std::vector<Game::Navigation::WorldLoader*> loaders = FindAll<Game::Navigation::WorldLoader>(true);
    if (loaders.empty()) text << "; no place loader";
    for (Game::Navigation::WorldLoader* loader : loaders) {
        text << "; under " << loader->GetNode()->Path() << ":";
        if (loader->GetNode()->ChildCount() == 0) text << " nothing";
        for (const auto& child : loader->GetNode()->Children()) text << " " << child->Name();
        text << (loader->IsLoaded() ? " (loaded)" : " (not loaded)");
        if (loader->_loadFailed->Value()) text << " (load failed)";
    }
    return text.str();
}

// Returns a copy, as the list may grow as soon as the lock is released.
std::vector<Engine::LogEntry> PlaythroughHarness::LogLines() const {
    std::lock_guard lock(_logMutex);
    return _log;
}

// Counts entries and not occurrences: an entry with the text in it twice adds 1.
size_t PlaythroughHarness::CountLogLines(std::string_view text) const {
    std::lock_guard lock(_logMutex);
    size_t count = 0;
    for (const Engine::LogEntry& entry : _log) {
        if (entry.text.find(text) != std::string::npos) ++count;
    }
    return count;
}

// Gives the share of visibly different pixels from 0 to 1, such as 0.25 for 4 pixels of 16.
// Pictures of unequal size count as wholly different, and empty ones as equal, which also avoids
// dividing by zero. One channel is enough: 100 against 108 is still the same, 100 against 109 is
// not. Alpha is not compared.
double PlaythroughHarness::DifferentPixels(const Engine::Texture& a, const Engine::Texture& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return 1;
    std::span<const Engine::Color32> left = a.PixelView();
    std::span<const Engine::Color32> right = b.PixelView();
    if (left.empty()) return 0;
    size_t different = 0;
    for (size_t i = 0; i < left.size(); ++i) {
        const Engine::Color32& p = left[i];
        const Engine::Color32& q = right[i];
        if (std::abs(p.r - q.r) > VISIBLE_CHANNEL_DIFFERENCE ||
            std::abs(p.g - q.g) > VISIBLE_CHANNEL_DIFFERENCE ||
            std::abs(p.b - q.b) > VISIBLE_CHANNEL_DIFFERENCE) {
            ++different;
        }
    }
    return static_cast<double>(different) / static_cast<double>(left.size());
}

}  // namespace Playthrough
