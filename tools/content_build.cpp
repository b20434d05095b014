// content_build SOURCE OUTPUT [--state FILE] [--platform NAME] [--audio CONTENT CLIPS]
//               [--pictures TABLE EMOJI PICTURES] [--catalogue TABLE FOLDER]
// Builds every bundle folder below SOURCE into OUTPUT (see ContentBuilder);
// exits 1 with one "[content] error: ..." line when the content is wrong.
// With --audio, the sounds and music of CONTENT are made into CLIPS first
// (a line a clip, unchanged ones skipped) and clip lists ("x.audio") in the
// bundle folders take them from there. With --pictures, the pictures of TABLE
// are made into PICTURES (emoji from the SVG folder EMOJI) and picture lists
// ("x.pictures") take them in the same way. With --catalogue, the level
// bundles of the catalogue TABLE are written into FOLDER and built with the rest.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "tools/audio/AudioBundleStep.h"
#include "tools/audio/AudioClipBuilder.h"
#include "tools/content/CatalogueStep.h"
#include "tools/content/ContentBuilder.h"
#include "tools/pictures/PictureBuilder.h"
#include "tools/pictures/PictureBundleStep.h"

int main(int argc, char** argv) {
    Tools::ContentBuildOptions options;
    std::filesystem::path audioContent;
    std::filesystem::path audioClips;
    std::filesystem::path pictureTable;
    std::filesystem::path emojiFolder;
    std::filesystem::path pictures;
    std::filesystem::path catalogue;
    std::filesystem::path catalogueFolder;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--state" && i + 1 < argc) {
            options.stateFile = argv[++i];
        } else if (argument == "--platform" && i + 1 < argc) {
            options.platform = argv[++i];
        } else if (argument == "--audio" && i + 2 < argc) {
            audioContent = argv[++i];
            audioClips = argv[++i];
        } else if (argument == "--pictures" && i + 3 < argc) {
            pictureTable = argv[++i];
            emojiFolder = argv[++i];
            pictures = argv[++i];
        } else if (argument == "--catalogue" && i + 2 < argc) {
            catalogue = argv[++i];
            catalogueFolder = argv[++i];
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
        std::fprintf(
            stderr,
            "usage: content_build SOURCE OUTPUT [--state FILE] [--platform NAME] [--audio CONTENT CLIPS]\n"
            "                     [--pictures TABLE EMOJI PICTURES] [--catalogue TABLE FOLDER]\n");
        return 2;
    }
    Tools::ContentBuilder builder(options);
    if (!audioContent.empty()) {
        try {
            Tools::Audio::AudioClipBuilder clips(audioContent, audioClips);
            clips.Build([](const Tools::Audio::ClipReport& report) {
                std::printf("%s\n", report.Line().c_str());
                std::fflush(stdout);
            });
        } catch (const std::exception& error) {
            std::fprintf(stderr, "[content] error: %s\n", error.what());
            return 1;
        }
        builder.AddStep(std::make_unique<Tools::Audio::AudioBundleStep>(audioClips));
    }
    if (!pictureTable.empty()) {
        Tools::Pictures::PictureBuilder made(pictureTable, emojiFolder, pictures);
        auto reports = made.Build([](const Tools::Pictures::PictureReport& report) {
            std::printf("%s\n", report.Line().c_str());
            std::fflush(stdout);
        });
        if (!reports) {
            std::fprintf(stderr, "[content] error: %s\n", reports.Error().c_str());
            return 1;
        }
        builder.AddStep(std::make_unique<Tools::Pictures::PictureBundleStep>(pictures));
    }
    if (!catalogue.empty())
        builder.AddStep(std::make_unique<Tools::CatalogueStep>(catalogue, catalogueFolder));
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
