#pragma once
// Runs the real executable in a child process and collects its exit code and
// output, for end-to-end tests.
#include <string>
#include <vector>

namespace E2E {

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
