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

ProcessResult RunProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});

// A fresh, empty folder below the system's temporary folder.
std::string MakeTempFolder();

}  // namespace E2E
