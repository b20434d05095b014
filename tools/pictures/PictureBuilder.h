#pragma once
// Makes the pictures of the picture table as PNG files in a folder of the
// build tree: each row's SVG (an openmoji colour emoji, fills recoloured, or
// a drawing of SvgDrawings) rasterized by rsvg-convert at the row's size:
//   content/pictures.json   {"name": "icons/cloud", "emoji": "2601", "size": 256}
//     -> <out>/icons/cloud.png        from <emoji folder>/2601.svg
// A picture whose SVG, size and rasterizer are what they were when it was
// written is skipped (each picture's fingerprint is kept under <out>/.sources/),
// and pictures no longer in the table are removed:
//   PictureBuilder builder(tableFile, emojiFolder, outputFolder);
//   auto reports = builder.Build([](const PictureReport& r) { fmt::print("{}\n", r.Line()); });
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "tools/pictures/PictureTable.h"

namespace Tools::Pictures {

enum class PictureOutcome { Written, Unchanged };

struct PictureReport {
    std::string name;
    PictureOutcome outcome = PictureOutcome::Written;
    std::filesystem::path file;
    uintmax_t bytes = 0;
    // One progress line: "[Pictures] icons/cloud: written (12 KB)".
    std::string Line() const;
};

class PictureBuilder {
public:
    static constexpr const char* SOURCES_FOLDER = ".sources";
    static constexpr const char* RASTERIZER = "rsvg-convert";

    PictureBuilder(std::filesystem::path tableFile, std::filesystem::path emojiFolder,
                   std::filesystem::path outputFolder);

    // Every picture of the table, reported in order; stops at the first that
    // cannot be made (a bad table, a missing emoji, the rasterizer failing).
    Engine::Result<std::vector<PictureReport>> Build(
        const std::function<void(const PictureReport&)>& progress = {});

    // The SVG a row is rasterized from.
    Engine::Result<std::string> SourceSvg(const PictureRow& picture) const;

private:
    Engine::Result<PictureReport> BuildPicture(const PictureRow& picture,
                                               const std::string& rasterizer) const;
    Engine::Result<std::string> RasterizerVersion() const;
    void RemoveStale(const PictureTable& table) const;

    std::filesystem::path _tableFile;
    std::filesystem::path _emojiFolder;
    std::filesystem::path _outputFolder;
};

// Runs a program with its arguments (no shell), its output to `output` when
// given, else discarded; fails naming `what` when it cannot start or does not exit with 0.
Engine::Result<void> RunProgram(const std::vector<std::string>& arguments, const std::string& what,
                                const std::filesystem::path& output = {});

}  // namespace Tools::Pictures
