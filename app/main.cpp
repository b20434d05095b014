// planets: the game's executable. See --help for the command line.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/StartUp.h"
#include "engine/app/Application.h"
#include "engine/core/Error.h"

int main(int argc, char** argv) {
    // Skips argv[0], the program name.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    Engine::CommandLineOptions options;
    try {
        options = Engine::ParseCommandLine(arguments);
    } catch (const Engine::ArgumentError& error) {
        std::fprintf(stderr, "planets: %s\n", error.what());
        // Exit code 2 marks a bad command line, as distinct from 1 for a failure while running.
        return 2;
    }
    if (options.help) {
        std::fputs(Engine::HELP_TEXT, stdout);
        return 0;
    }
    try {
        Engine::Application application(std::move(options));
        // Assigned before Run, so the types are registered in time for the start scene.
        application.onSetUp = App::SetUp;
        return application.Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "planets: %s\n", error.what());
        return 1;
    }
}
