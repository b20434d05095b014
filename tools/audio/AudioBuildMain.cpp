// audio_build CONTENT_FOLDER OUTPUT_FOLDER: makes the default sounds, music
// loops and voice lines (see AudioClipBuilder), one progress line a clip.
#include <fmt/format.h>

#include <exception>

#include "tools/audio/AudioClipBuilder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        fmt::print(stderr, "usage: {} CONTENT_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    try {
        Tools::Audio::AudioClipBuilder builder(argv[1], argv[2]);
        builder.Build([](const Tools::Audio::ClipReport& report) { fmt::print("{}\n", report.Line()); });
    } catch (const std::exception& error) {
        fmt::print(stderr, "[Audio] {}\n", error.what());
        return 1;
    }
    return 0;
}
