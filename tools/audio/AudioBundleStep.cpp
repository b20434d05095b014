#include "tools/audio/AudioBundleStep.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/content/StepFiles.h"

namespace Tools::Audio {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* STEP_VERSION = "audio 1";

// "sounds/click" -> "click.ogg"
std::string EntryName(const std::string& clip) {
    return clip.substr(clip.rfind('/') + 1) + ".ogg";
}

}  // namespace

AudioBundleStep::AudioBundleStep(fs::path clipsFolder) : _clipsFolder(std::move(clipsFolder)) {}

bool AudioBundleStep::Claims(const ContentSource& source) const {
    return source.path.extension() == LIST_EXTENSION;
}

std::string AudioBundleStep::Fingerprint() const {
    if (_fingerprint) return *_fingerprint;
    // Every clip file in name order, without the builder's own bookkeeping.
    _fingerprint = FolderFingerprint(_clipsFolder, ".ogg", ".sources", STEP_VERSION);
    return *_fingerprint;
}

std::string AudioBundleStep::Run(const ContentSource& source, std::vector<ContentEntry>& entries) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(source.path, bytes)) return "cannot read " + source.path.string();
    json list = json::parse(bytes, nullptr, false);
    if (!list.is_object() || !list.contains("clips") || !list["clips"].is_array()) {
        return "a clip list is {\"clips\": [\"sounds/name\", \"music/name\", ...]}";
    }
    std::set<std::string> seen;
    for (const json& item : list["clips"]) {
        if (!item.is_string()) return "clip names are strings, not " + item.dump();
        std::string clip = item.get<std::string>();
        size_t slash = clip.find('/');
        if (slash == std::string::npos || slash == 0 || slash + 1 == clip.size() ||
            clip.find('/', slash + 1) != std::string::npos) {
            return "\"" + clip + "\" is no clip name (\"sounds/click\", \"music/lobby\")";
        }
        if (!seen.insert(clip).second) return "\"" + clip + "\" is listed twice";
        fs::path file = _clipsFolder / (clip + ".ogg");
        ContentEntry entry{EntryName(clip), {}};
        if (!ReadFileBytes(file, entry.bytes)) {
            return "the clip " + clip + " was not made (no " + file.string() + ")";
        }
        entries.push_back(std::move(entry));
    }
    return {};
}

}  // namespace Tools::Audio
