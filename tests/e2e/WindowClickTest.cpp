// The real window under a virtual X server: clicks made with xdotool on the
// start scene's buttons reach their components through SDL, the input module
// and the event system.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProcessRunner.h"
#include "engine/render/ImageCodec.h"

namespace {

using namespace std::chrono_literals;

const std::string EXECUTABLE = PLANETS_EXECUTABLE;

// A child process left running until Stop().
class Background {
public:
    Background(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
               const std::string& outputFile) {
        _pid = fork();
        if (_pid == 0) {
            int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
            E2E::ExecInChild(arguments, environment);
        }
    }
    ~Background() { Stop(); }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    bool Running() {
        if (_pid <= 0) return false;
        int status = 0;
        pid_t done = waitpid(_pid, &status, WNOHANG);
        if (done == _pid) {
            _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            _pid = -1;
            return false;
        }
        return true;
    }

    // Asks the process to end (SIGTERM), then kills it if it has not within the grace time.
    int Stop(std::chrono::milliseconds grace = 10s) {
        if (!Running()) return _exitCode;
        kill(_pid, SIGTERM);
        auto deadline = std::chrono::steady_clock::now() + grace;
        while (Running() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(20ms);
        if (Running()) {
            kill(_pid, SIGKILL);
            int status = 0;
            waitpid(_pid, &status, 0);
            _pid = -1;
            _exitCode = 137;
        }
        return _exitCode;
    }

private:
    pid_t _pid = -1;
    int _exitCode = -1;
};

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return condition();
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool Exists(const std::string& path) {
    return std::filesystem::exists(path);
}

std::string Trim(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// A virtual X server on the first display number nobody holds. Tests run side
// by side, so a number is first claimed with a lock that ends with the process;
// the server's own lock file alone leaves a moment in which two servers start on
// one number and the loser still looks alive.
class VirtualDisplay {
public:
    VirtualDisplay(const std::string& folder, int width, int height) {
        for (int number = 90; number < 140 && !_server; ++number) {
            std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
            std::string claimFile = "/tmp/planets-e2e-display-" + std::to_string(number) + ".lock";
            int claim = open(claimFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (claim < 0) continue;
            if (flock(claim, LOCK_EX | LOCK_NB) != 0 || Exists(socket) || Exists(lock)) {
                close(claim);
                continue;
            }
            std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            auto server = std::make_unique<Background>(
                std::vector<std::string>{"/usr/bin/Xvfb", ":" + std::to_string(number), "-screen", "0",
                                         screen, "-nolisten", "tcp"},
                std::vector<std::string>{}, folder + "/xvfb-" + std::to_string(number) + ".log");
            // A server started by someone who does not claim numbers may have taken
            // it meanwhile: then this one exits, shortly after the socket appears.
            bool up = WaitFor([&] { return Exists(socket) || !server->Running(); }, 10s);
            if (up) std::this_thread::sleep_for(200ms);
            if (up && server->Running()) {
                _server = std::move(server);
                _name = ":" + std::to_string(number);
                _claim = claim;
            } else {
                close(claim);
            }
        }
    }
    ~VirtualDisplay() {
        if (_server) _server->Stop();
        if (_claim >= 0) close(_claim);
    }
    bool Ready() const { return _server != nullptr; }
    const std::string& Name() const { return _name; }

private:
    std::unique_ptr<Background> _server;
    std::string _name;
    int _claim = -1;
};

// The environment of the program in a window on `display`: an English desktop,
// whatever the one running the tests says, and no sound card.
std::vector<std::string> WindowEnvironment(const VirtualDisplay& display) {
    std::vector<std::string> environment{
        "DISPLAY=" + display.Name(), "SDL_AUDIODRIVER=dummy", "LANGUAGE=", "LC_ALL=", "LC_MESSAGES=",
        "LANG=en_US.UTF-8"};
    // The X11, D-Bus and graphics driver libraries a real window loads keep
    // allocations until exit that a sanitizer build's leak check cannot tell
    // from ours (the drivers are unloaded by then); headless runs still check.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    environment.push_back(std::string("ASAN_OPTIONS=") +
                          (sanitizer && *sanitizer ? std::string(sanitizer) + ":" : "") + "detect_leaks=0");
    return environment;
}

// The program in a real window on a virtual display, ready for clicks.
class WindowClickTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 720;

    void SetUp() override {
        _folder = E2E::MakeTempFolder();
        _display = std::make_unique<VirtualDisplay>(_folder, WIDTH, HEIGHT);
        ASSERT_TRUE(_display->Ready()) << "no virtual X server could be started";
        _environment = WindowEnvironment(*_display);

        _log = _folder + "/planets.log";
        _planets = std::make_unique<Background>(
            std::vector<std::string>{EXECUTABLE, "--data", _folder + "/data", "--scene", E2E::SAMPLES_SCENE,
                                     "--size", "1280x720"},
            _environment, _log);
        ASSERT_TRUE(WaitFor(
            [&] { return Log().find("_ready = true") != std::string::npos || !_planets->Running(); }, 30s))
            << Log();
        ASSERT_TRUE(_planets->Running()) << Log();
        EXPECT_EQ(Log().find("running headless"), std::string::npos) << "the real window was opened";

        auto window = Xdotool("search --sync --name '^Planets$'");
        ASSERT_EQ(window.exitCode, 0) << window.output;
        _window = Trim(window.output.substr(0, window.output.find('\n')));
    }
    void TearDown() override {
        _planets.reset();
        _display.reset();
        std::filesystem::remove_all(_folder);
    }

    E2E::ProcessResult Xdotool(const std::string& command) {
        std::vector<std::string> arguments{"/bin/sh", "-c", "timeout 20 /usr/bin/xdotool " + command};
        return E2E::RunProcess(arguments, _environment);
    }
    void Click(int x, int y) {
        ASSERT_EQ(Xdotool("mousemove --window " + _window + " " + std::to_string(x) + " " +
                          std::to_string(y) + " click 1")
                      .exitCode,
                  0);
    }
    // Canvas units (1080 high, matched to the window's height) to pixels.
    static int Pixels(double units) { return static_cast<int>(units * HEIGHT / 1080); }
    std::string Log() const { return ReadFile(_log); }
    bool LogShows(const std::string& text) {
        return WaitFor([&] { return Log().find(text) != std::string::npos; }, 10s);
    }

    std::string _folder;
    std::unique_ptr<VirtualDisplay> _display;
    std::vector<std::string> _environment;
    std::string _log;
    std::unique_ptr<Background> _planets;
    std::string _window;
};

TEST_F(WindowClickTest, AClickOnTheButtonOfTheRealWindowReachesItsAction) {
    // The background first: nothing there handles clicks.
    Click(100, 100);
    // The button: 360 × 120 canvas units, 40 above the bottom edge, centred.
    Click(WIDTH / 2, HEIGHT - Pixels(100));
    EXPECT_TRUE(LogShows("[Sample] clicked")) << Log();

    std::string output = Log();
    size_t first = output.find("[Sample] clicked");
    EXPECT_EQ(output.find("[Sample] clicked", first + 1), std::string::npos)
        << "one click, on the button only";
    EXPECT_EQ(_planets->Stop(), 0) << Log();
}

TEST_F(WindowClickTest, ADoubleClickOnTheButtonLogsTheDoubleClickLine) {
    ASSERT_TRUE(LogShows("[Sample] frame loop running 1")) << Log();
    Click(100, 100);
    ASSERT_EQ(Xdotool("mousemove --window " + _window + " " + std::to_string(WIDTH / 2) + " " +
                      std::to_string(HEIGHT - Pixels(100)) + " click --repeat 2 --delay 150 1")
                  .exitCode,
              0);
    EXPECT_TRUE(LogShows("[Sample] double-clicked")) << Log();
    EXPECT_EQ(_planets->Stop(), 0) << Log();
}

TEST_F(WindowClickTest, HoldingTheButtonASecondLogsTheHoldLineOnce) {
    ASSERT_TRUE(LogShows("[Sample] frame loop running 1")) << Log();
    Click(100, 100);
    const std::string button = std::to_string(WIDTH / 2) + " " + std::to_string(HEIGHT - Pixels(100));
    ASSERT_EQ(Xdotool("mousemove --window " + _window + " " + button + " mousedown 1").exitCode, 0);
    EXPECT_TRUE(LogShows("[Sample] held")) << Log();
    ASSERT_EQ(Xdotool("mouseup 1").exitCode, 0);
    EXPECT_TRUE(LogShows("[Sample] clicked")) << Log();
    EXPECT_EQ(_planets->Stop(), 0) << Log();

    std::string output = Log();
    size_t first = output.find("[Sample] held");
    EXPECT_EQ(output.find("[Sample] held", first + 1), std::string::npos) << "a hold fires once a touch";
}

TEST_F(WindowClickTest, TheRoundPicturesTransparentCornerLetsTheClickThroughAndItsCentreTakesIt) {
    // 200 × 200 canvas units, 60 in from the left and bottom edges.
    const int left = Pixels(60);
    const int top = HEIGHT - Pixels(60 + 200);
    ASSERT_TRUE(LogShows("[Sample] frame loop running 1")) << Log();
    Click(100, 100);
    Click(left + Pixels(10), top + Pixels(10));
    Click(left + Pixels(100), top + Pixels(100));
    EXPECT_TRUE(LogShows("[Sample] picture touched")) << Log();
    EXPECT_EQ(_planets->Stop(), 0) << Log();

    std::string output = Log();
    size_t first = output.find("[Sample] picture touched");
    EXPECT_EQ(output.find("[Sample] picture touched", first + 1), std::string::npos)
        << "the corner click went through";
}

TEST_F(WindowClickTest, EscapeGoesDownTheBackButtonChainToTheScenesHandler) {
    ASSERT_TRUE(LogShows("[Sample] frame loop running 1")) << Log();
    Click(100, 100);
    ASSERT_EQ(Xdotool("key --window " + _window + " Escape").exitCode, 0);
    EXPECT_TRUE(LogShows("[Sample] back")) << Log();
    EXPECT_EQ(_planets->Stop(), 0) << Log();

    std::string output = Log();
    size_t first = output.find("[Sample] back");
    EXPECT_EQ(output.find("[Sample] back", first + 1), std::string::npos) << "one press, one handler";
}

TEST_F(WindowClickTest, TheAudioCornerSwitchesFlipTheStoredSwitchesAndLogAButtonEventEach) {
    // The corner's two 150 × 100 buttons sit 30 units in from the top right
    // corner of the 1920-unit-wide canvas, sounds left of music.
    const int y = Pixels(30 + 50);
    const int music = Pixels(1920 - 30 - 75);
    const int sounds = Pixels(1920 - 30 - 180 - 75);
    // The corner shows its controls once the services are ready, a frame or more
    // after "_ready"; a first click on the window may only give it the pointer.
    ASSERT_TRUE(LogShows("[Sample] frame loop running 1")) << Log();
    Click(100, 100);
    Click(music, y);
    EXPECT_TRUE(LogShows(R"([EngineAnalytics] button.toggle_music {"disabled":"true"})")) << Log();
    Click(sounds, y);
    EXPECT_TRUE(LogShows(R"([EngineAnalytics] button.toggle_sounds {"disabled":"true"})")) << Log();
    Click(music, y);
    EXPECT_TRUE(LogShows(R"([EngineAnalytics] button.toggle_music {"disabled":"false"})")) << Log();
    EXPECT_EQ(_planets->Stop(), 0) << Log();

    std::string output = Log();
    auto count = [&](const std::string& text) {
        size_t found = 0;
        for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++found;
        return found;
    };
    // Only the clicks log: none at start-up, one a click.
    EXPECT_EQ(count("[Analytics] Event: toggle_music"), 2u) << output;
    EXPECT_EQ(count("[Analytics] Event: toggle_sounds"), 1u) << output;
    std::string preferences = ReadFile(_folder + "/data/prefs.json");
    EXPECT_NE(preferences.find("\"Music\": 1"), std::string::npos) << preferences;
    EXPECT_NE(preferences.find("\"Sounds\": 0"), std::string::npos) << preferences;
}

TEST_F(WindowClickTest, TheLanguageButtonSwitchesTheShownTextsAndTheStoredLanguage) {
    // 330 x 80 units, 30 in from the right edge and 150 down from the top.
    const int x = Pixels(1920 - 30 - 165);
    const int y = Pixels(150 + 40);
    const std::string sounds = "[Sample] Start/Interface/Audio Corner/Controls/Sounds Button/Label shows ";
    ASSERT_TRUE(LogShows(sounds + "'Sounds'")) << Log();
    ASSERT_TRUE(LogShows("[Sample] frame loop running 1")) << Log();
    Click(100, 100);
    Click(x, y);
    EXPECT_TRUE(LogShows("[Localization] Setting Language to 'es'")) << Log();
    EXPECT_TRUE(LogShows(sounds + "'Sonidos'")) << Log();
    EXPECT_TRUE(LogShows("[Sample] Start/Interface/Language Button/Label shows 'Español'")) << Log();
    EXPECT_TRUE(WaitFor(
        [&] {
            return ReadFile(_folder + "/data/prefs.json").find(R"("language": "es")") != std::string::npos;
        },
        10s))
        << ReadFile(_folder + "/data/prefs.json");
    Click(x, y);
    EXPECT_TRUE(LogShows("[Localization] Setting Language to 'en'")) << Log();
    EXPECT_EQ(_planets->Stop(), 0) << Log();
    std::string output = Log();
    EXPECT_GT(output.rfind(sounds + "'Sounds'"), output.find(sounds + "'Sonidos'")) << "back in English";
    EXPECT_NE(ReadFile(_folder + "/data/prefs.json").find(R"("language": "en")"), std::string::npos);
}

TEST_F(WindowClickTest, AMouseFlickOnThePagerTurnsItBackAPage) {
    // The pager's view: 300 x 180 units in the panel's lower right corner, its
    // left edge 1040 units in, its top 500 down.
    const int y = Pixels(500 + 90);
    const std::string page = "[Sample] Start/Interface/Panel/Pager reads _page = ";
    // Its metronome turns it to page 1 first; a flick to the right then brings page 0 back.
    ASSERT_TRUE(LogShows(page + "1")) << Log();
    std::string flick = "mousemove --window " + _window + " " + std::to_string(Pixels(1040 + 40)) + " " +
                        std::to_string(y) + " mousedown 1";
    for (int step = 1; step <= 6; ++step) {
        flick += " sleep 0.03 mousemove --window " + _window + " " +
                 std::to_string(Pixels(1040 + 40 + 40 * step)) + " " + std::to_string(y);
    }
    flick += " mouseup 1";
    ASSERT_EQ(Xdotool(flick).exitCode, 0);
    EXPECT_TRUE(WaitFor(
        [&] {
            std::string output = Log();
            size_t first = output.find(page + "1");
            return first != std::string::npos && output.find(page + "0", first) != std::string::npos;
        },
        10s))
        << Log();
    EXPECT_EQ(_planets->Stop(), 0) << Log();
}

// The game console in the real window: opened with the backquote key, its
// filter field typed into, its command buttons clicked. Frames are written as
// pictures every few frames, and each step keeps the first picture drawn after
// it in build/e2e-pictures to be looked at.
class ConsoleWindowTest : public ::testing::Test {
protected:
    static constexpr int SHOT_EVERY = 10;
    static constexpr int SHOT_FRAMES = 6000;

    void Start(int width, int height) {
        _width = width;
        _height = height;
        // The console's canvas matches width and height half each against 1920 × 1080.
        _scale = std::sqrt((width / 1920.0) * (height / 1080.0));
        _folder = E2E::MakeTempFolder();
        _display = std::make_unique<VirtualDisplay>(_folder, width, height);
        ASSERT_TRUE(_display->Ready()) << "no virtual X server could be started";
        _environment = WindowEnvironment(*_display);
        std::vector<std::string> arguments{EXECUTABLE,
                                           "--data",
                                           _folder + "/data",
                                           "--scene",
                                           E2E::SAMPLES_SCENE,
                                           "--size",
                                           std::to_string(width) + "x" + std::to_string(height)};
        for (int frame = SHOT_EVERY; frame <= SHOT_FRAMES; frame += SHOT_EVERY) {
            arguments.push_back("--screenshot");
            arguments.push_back(_folder + "/frame-" + std::to_string(frame) + ".png@" +
                                std::to_string(frame));
        }
        _log = _folder + "/planets.log";
        _planets = std::make_unique<Background>(arguments, _environment, _log);
        ASSERT_TRUE(WaitFor(
            [&] { return Log().find("frame loop running 1") != std::string::npos || !_planets->Running(); },
            30s))
            << Log();
        ASSERT_TRUE(_planets->Running()) << Log();
        auto window = Xdotool("search --sync --name '^Planets$'");
        ASSERT_EQ(window.exitCode, 0) << window.output;
        _window = Trim(window.output.substr(0, window.output.find('\n')));
        std::filesystem::create_directories(PICTURES);
    }
    void TearDown() override {
        _planets.reset();
        _display.reset();
        if (!_folder.empty()) std::filesystem::remove_all(_folder);
    }

    E2E::ProcessResult Xdotool(const std::string& command) {
        return E2E::RunProcess({"/bin/sh", "-c", "timeout 20 /usr/bin/xdotool " + command}, _environment);
    }
    // A click at canvas units from the top-left corner.
    void ClickUnits(double x, double y) {
        ASSERT_EQ(Xdotool("mousemove --window " + _window + " " + std::to_string(Pixels(x)) + " " +
                          std::to_string(Pixels(y)) + " click 1")
                      .exitCode,
                  0);
    }
    int Pixels(double units) const { return static_cast<int>(std::lround(units * _scale)); }
    double CanvasWidth() const { return _width / _scale; }
    std::string Log() const { return ReadFile(_log); }
    bool LogShows(const std::string& text, size_t from = 0) {
        return WaitFor([&] { return Log().find(text, from) != std::string::npos; }, 10s);
    }
    // The second picture written after now (the first may have been drawn
    // before the last step took effect), kept as `name`.
    std::unique_ptr<Engine::Texture> Picture(const std::string& name) {
        const std::string marker = "Screenshot of frame ";
        size_t from = Log().size();
        std::string path;
        for (int taken = 0; taken < 2; ++taken) {
            size_t at = std::string::npos;
            if (!WaitFor([&] { return (at = Log().find(marker, from)) != std::string::npos; }, 10s))
                return nullptr;
            std::string output = Log();
            size_t pathStart = output.find(" written to ", at) + 12;
            size_t pathEnd = output.find('\n', pathStart);
            if (pathEnd == std::string::npos) return nullptr;
            path = output.substr(pathStart, pathEnd - pathStart);
            from = pathEnd;
        }
        std::filesystem::copy_file(path, PICTURES + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
        auto picture = Engine::ImageCodec::DecodeFile(path);
        return picture ? std::move(*picture) : nullptr;
    }
    // Text rows drawn in the console's line list: runs of picture rows with a
    // bright pixel in the list's left part.
    int TextRows(const Engine::Texture& picture) const {
        int rows = 0;
        bool inRow = false;
        for (int y = Pixels(200); y < _height - Pixels(80); ++y) {
            bool bright = false;
            for (int x = Pixels(30); x < Pixels(900) && !bright; ++x) {
                Engine::Color32 c = picture.GetPixel(x, _height - 1 - y);
                bright = std::max({c.r, c.g, c.b}) > 140;
            }
            if (bright && !inRow) ++rows;
            inRow = bright;
        }
        return rows;
    }
    void OpenConsole() {
        ClickUnits(CanvasWidth() / 2, 1060);
        ASSERT_EQ(Xdotool("key --window " + _window + " grave").exitCode, 0);
    }
    // The command button at `index` of the panel: two columns of 440 × 76
    // units, 12 apart, centred under the panel's top.
    void ClickCommand(size_t index) {
        double column = index % 2 == 0 ? -226 : 226;
        double row = static_cast<double>(index / 2);
        ClickUnits(CanvasWidth() / 2 + column - 100, 190 + 20 + 38 + row * 88);
    }
    void ToggleCommandPanel() { ClickUnits(CanvasWidth() - 190 - 120, 20 + 35); }
    // The place of "Category - Name" among the commands, as the help line lists them.
    static size_t CommandIndex(const std::string& help, const std::string& command) {
        size_t at = help.find("[Console] Commands descriptions:");
        size_t found = help.find("\n" + command + ",", at);
        if (at == std::string::npos || found == std::string::npos) return std::string::npos;
        return static_cast<size_t>(std::count(help.begin() + static_cast<std::ptrdiff_t>(at),
                                              help.begin() + static_cast<std::ptrdiff_t>(found), '\n'));
    }

    inline static const std::string PICTURES = std::string(PLANETS_BINARY_DIR) + "/e2e-pictures";
    int _width = 0;
    int _height = 0;
    double _scale = 1;
    std::string _folder;
    std::unique_ptr<VirtualDisplay> _display;
    std::vector<std::string> _environment;
    std::string _log;
    std::unique_ptr<Background> _planets;
    std::string _window;
};

TEST_F(ConsoleWindowTest, TheBackquoteOpensTheConsoleWhoseFilterAndCommandButtonsWork) {
    Start(1280, 720);
    auto closed = Picture("console-closed.png");
    ASSERT_TRUE(closed);
    OpenConsole();
    auto open = Picture("console-open.png");
    ASSERT_TRUE(open);
    int allRows = TextRows(*open);
    EXPECT_GE(allRows, 8) << "the captured lines show";
    EXPECT_LT(TextRows(*closed), allRows);

    ClickUnits(CanvasWidth() / 2, 110 + 32);
    ASSERT_EQ(Xdotool("type --delay 50 spawned").exitCode, 0);
    auto filtered = Picture("console-filtered.png");
    ASSERT_TRUE(filtered);
    EXPECT_EQ(TextRows(*filtered), 3) << "only the three spawn lines stay";
    ASSERT_EQ(
        Xdotool("key --delay 80 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace Return")
            .exitCode,
        0);
    auto cleared = Picture("console-cleared.png");
    ASSERT_TRUE(cleared);
    // The list has moved on meanwhile (wrapped lines come and go), so a full view is asked for.
    EXPECT_GE(TextRows(*cleared), 8) << "an empty filter shows every line again";

    ToggleCommandPanel();
    auto panel = Picture("console-commands.png");
    ASSERT_TRUE(panel);
    size_t before = Log().size();
    ClickCommand(0);
    ASSERT_TRUE(LogShows("[Console] Commands descriptions:", before)) << Log();
    std::string help = Log().substr(before);
    size_t resolution = CommandIndex(help, "Device - Resolution");
    ASSERT_NE(resolution, std::string::npos) << help;
    auto helped = Picture("console-help.png");
    ASSERT_TRUE(helped);

    ToggleCommandPanel();
    before = Log().size();
    ClickCommand(resolution);
    EXPECT_TRUE(LogShows("[Resolution]", before)) << Log().substr(before);
    auto resolved = Picture("console-resolution.png");
    ASSERT_TRUE(resolved);
    EXPECT_EQ(_planets->Stop(), 0) << Log();
}

TEST_F(ConsoleWindowTest, AClickOnACutLineShowsItWhole) {
    Start(1280, 720);
    OpenConsole();
    ASSERT_TRUE(Picture("console-line-open.png"));
    // The screen report at start-up is longer than a line is shown.
    ClickUnits(CanvasWidth() / 2, 110 + 32);
    ASSERT_EQ(Xdotool("type --delay 50 RealWidth").exitCode, 0);
    ASSERT_EQ(Xdotool("key Return").exitCode, 0);
    auto cut = Picture("console-line-cut.png");
    ASSERT_TRUE(cut);
    int cutRows = TextRows(*cut);
    EXPECT_GE(cutRows, 1);
    ClickUnits(400, 190 + 8 + 16);
    auto whole = Picture("console-line-whole.png");
    ASSERT_TRUE(whole);
    EXPECT_GT(TextRows(*whole), cutRows) << "the opened line takes more rows";
    EXPECT_EQ(_planets->Stop(), 0) << Log();
}

TEST_F(ConsoleWindowTest, OnATallPhoneTheCommandPanelFitsAndItsButtonsWork) {
    Start(720, 1560);
    OpenConsole();
    ASSERT_TRUE(Picture("console-phone-open.png"));
    ToggleCommandPanel();
    ASSERT_TRUE(Picture("console-phone-commands.png"));
    size_t before = Log().size();
    ClickCommand(0);
    EXPECT_TRUE(LogShows("[Console] Commands descriptions:", before)) << Log();
    ASSERT_TRUE(Picture("console-phone-help.png"));
    EXPECT_EQ(_planets->Stop(), 0) << Log();
}

}  // namespace
