// content_build SOURCE OUTPUT [--state FILE] [--platform NAME]
// Builds every bundle folder below SOURCE into OUTPUT (see ContentBuilder);
// exits 1 with one "[content] error: ..." line when the content is wrong.
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/content/ContentBuilder.h"

int main(int argc, char** argv) {
    Tools::ContentBuildOptions options;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--state" && i + 1 < argc) {
            options.stateFile = argv[++i];
        } else if (argument == "--platform" && i + 1 < argc) {
            options.platform = argv[++i];
        } else if (positional == 0) {
            options.sourceFolder = argv[i];
            ++positional;
        } else if (positional == 1) {
            options.outputFolder = argv[i];
            ++positional;
        } else {
            positional = -1;
            break;
        }
    }
    if (positional != 2) {
        std::fprintf(stderr, "usage: content_build SOURCE OUTPUT [--state FILE] [--platform NAME]\n");
        return 2;
    }
    Tools::ContentBuilder builder(options);
    builder.onProgress = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    Tools::ContentBuildReport report = builder.Build();
    if (!report.ok) {
        std::fprintf(stderr, "[content] error: %s\n", report.error.c_str());
        return 1;
    }
    return 0;
}
