#pragma once
// Runs the real executable in a child process and collects its exit code and
// output, for end-to-end tests.
#include <string>
#include <vector>

namespace E2E {

// The samples scene the content ships beside the game's start scene; runs that
// look at the samples name it with --scene.
inline const std::string SAMPLES_SCENE =
    std::string(PLANETS_BINARY_DIR) + "/share/planets/scenes/samples.json";

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// In a freshly forked child: standard input from /dev/null, the extra environment
// ("NAME=value" each), then runs arguments[0] with the arguments; exits with 127
// when it cannot.
[[noreturn]] void ExecInChild(const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment);

ProcessResult RunProcess(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {});

// A fresh, empty folder below the system's temporary folder.
std::string MakeTempFolder();

}  // namespace E2E
