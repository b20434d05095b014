#pragma once
// One step of the content builder: turns some of a bundle folder's source files
// into archive entries. The builder offers each source to its steps in order and
// the first that claims it runs; CopyStep, always last, takes the rest as they
// are. A step that rasterises SVG or synthesises sound plugs in the same way:
//   builder.AddStep(std::make_unique<SvgPictureStep>());  // "x.svg" -> "x.png"
// A step may also make whole bundle folders from a table of its own: it names
// a folder of the build tree (GeneratedFolder) and writes their sources there
// (MakeBundleSources) before the builder looks for bundles; those folders are
// then built like the source folder's own.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Tools {

struct ContentSource {
    std::filesystem::path path;  // the file on disk
    std::string relativeName;    // below its bundle folder, "/" separated ("pictures/star.svg")
};

struct ContentEntry {
    std::string name;  // the entry's name in the archive
    std::vector<uint8_t> bytes;
};

class IContentStep {
public:
    virtual ~IContentStep() = default;

    virtual std::string Name() const = 0;
    virtual bool Claims(const ContentSource& source) const = 0;
    // Changes whenever the same source would give other entries (a tool's
    // version, the step's settings); bundles using the step rebuild then.
    virtual std::string Fingerprint() const = 0;
    // Appends what `source` becomes. Empty on success, else what went wrong.
    virtual std::string Run(const ContentSource& source, std::vector<ContentEntry>& entries) = 0;

    // Empty for a step that makes no bundle folders.
    virtual std::filesystem::path GeneratedFolder() const { return {}; }
    // Writes the bundle folders below GeneratedFolder(), changing only files
    // whose bytes differ and removing what it no longer makes. Empty on
    // success, else what went wrong.
    virtual std::string MakeBundleSources() { return {}; }
};

}  // namespace Tools
