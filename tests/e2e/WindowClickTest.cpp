// The real window under a virtual X server: a click made with xdotool on the
// start scene's button reaches the button's component through SDL, the input
// module and the event system.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProcessRunner.h"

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

// A virtual X server on the first display number nobody holds.
class VirtualDisplay {
public:
    VirtualDisplay(const std::string& folder, int width, int height) {
        for (int number = 90; number < 140 && !_server; ++number) {
            std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
            if (Exists(socket) || Exists(lock)) continue;
            std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            auto server = std::make_unique<Background>(
                std::vector<std::string>{"/usr/bin/Xvfb", ":" + std::to_string(number), "-screen", "0",
                                         screen, "-nolisten", "tcp"},
                std::vector<std::string>{}, folder + "/xvfb-" + std::to_string(number) + ".log");
            // Another server may have taken the number meanwhile: then this one exits.
            if (WaitFor([&] { return Exists(socket) || !server->Running(); }, 10s) && server->Running()) {
                _server = std::move(server);
                _name = ":" + std::to_string(number);
            }
        }
    }
    ~VirtualDisplay() {
        if (_server) _server->Stop();
    }
    bool Ready() const { return _server != nullptr; }
    const std::string& Name() const { return _name; }

private:
    std::unique_ptr<Background> _server;
    std::string _name;
};

TEST(WindowClickTest, AClickOnTheButtonOfTheRealWindowReachesItsComponent) {
    constexpr int WIDTH = 1280;
    constexpr int HEIGHT = 720;
    std::string folder = E2E::MakeTempFolder();
    VirtualDisplay display(folder, WIDTH, HEIGHT);
    ASSERT_TRUE(display.Ready()) << "no virtual X server could be started";
    std::vector<std::string> environment{"DISPLAY=" + display.Name(), "SDL_AUDIODRIVER=dummy"};
    // The X11, D-Bus and graphics driver libraries a real window loads keep
    // allocations until exit that a sanitizer build's leak check cannot tell
    // from ours (the drivers are unloaded by then); headless runs still check.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    environment.push_back(std::string("ASAN_OPTIONS=") +
                          (sanitizer && *sanitizer ? std::string(sanitizer) + ":" : "") + "detect_leaks=0");

    std::string log = folder + "/planets.log";
    Background planets({EXECUTABLE, "--data", folder + "/data", "--size", "1280x720"}, environment, log);
    ASSERT_TRUE(WaitFor(
        [&] { return ReadFile(log).find("_ready = true") != std::string::npos || !planets.Running(); }, 30s))
        << ReadFile(log);
    ASSERT_TRUE(planets.Running()) << ReadFile(log);
    EXPECT_EQ(ReadFile(log).find("running headless"), std::string::npos) << "the real window was opened";

    auto xdotool = [&](const std::string& command) {
        std::vector<std::string> arguments{"/bin/sh", "-c", "timeout 20 /usr/bin/xdotool " + command};
        return E2E::RunProcess(arguments, environment);
    };
    auto window = xdotool("search --sync --name '^Planets$'");
    ASSERT_EQ(window.exitCode, 0) << window.output;
    std::string id = Trim(window.output.substr(0, window.output.find('\n')));

    // The background first: nothing there handles clicks.
    ASSERT_EQ(xdotool("mousemove --window " + id + " 100 100 click 1").exitCode, 0);
    // The button: 360 × 120 canvas units, 40 above the bottom edge, centred; the
    // canvas is 1080 units high, so on 720 pixels its centre is 100 × 720 / 1080 up.
    int buttonX = WIDTH / 2;
    int buttonY = HEIGHT - 100 * HEIGHT / 1080;
    ASSERT_EQ(xdotool("mousemove --window " + id + " " + std::to_string(buttonX) + " " +
                      std::to_string(buttonY) + " click 1")
                  .exitCode,
              0);
    bool clicked =
        WaitFor([&] { return ReadFile(log).find("[Sample] clicked Button") != std::string::npos; }, 10s);
    EXPECT_TRUE(clicked) << ReadFile(log);

    std::string output = ReadFile(log);
    size_t first = output.find("[Sample] clicked");
    EXPECT_EQ(output.find("[Sample] clicked", first + 1), std::string::npos)
        << "one click, on the button only";
    EXPECT_EQ(planets.Stop(), 0) << ReadFile(log);
    std::filesystem::remove_all(folder);
}

}  // namespace
