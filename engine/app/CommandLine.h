#pragma once
// The executable's command line. Kept small; `--help` prints HELP_TEXT.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

struct ScreenshotRequest {
    std::string path;
    int64_t frame = -1;  // -1: the last frame of the run
};

struct CommandLineOptions {
    bool help = false;
    bool headless = false;
    int64_t frames = -1;  // -1: run until quit
    double fixedDeltaTime = 0;
    std::vector<ScreenshotRequest> screenshots;
    std::string dataFolder;     // empty: the default
    std::string content;        // a folder; empty: the built-in content
    std::string contentServer;  // a content server's base URL (ends with "/"); empty: none
    std::vector<std::pair<std::string, std::string>> extras;
    std::string logFile;
    std::string sceneFile;  // empty: the built-in start scene
    int width = 1280;
    int height = 720;
};

extern const char* const HELP_TEXT;

// Throws ArgumentError with a message that names the bad argument.
CommandLineOptions ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace Engine
