/*
 * Turns a JSON clip list into bundle entries by reading ready-made .ogg files from the clips
 * folder. Claims picks the lists by extension, Run parses one list and appends an entry for each
 * clip, and Fingerprint stands for the whole clips folder, not for one list. Run reports trouble
 * as a returned text, empty on success, and stops at the first bad item. The clips have to be in
 * place before Fingerprint or Run is called.
 */
#include "tools/audio/AudioBundleStep.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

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

// An entry's name without its extension: [a-z0-9_-], as bundle entries allow.
bool IsEntryStem(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

}  // namespace

AudioBundleStep::AudioBundleStep(fs::path clipsFolder) : _clipsFolder(std::move(clipsFolder)) {}

bool AudioBundleStep::Claims(const ContentSource& source) const {
    return source.path.extension() == LIST_EXTENSION;
}

// Worked out at the first call and then kept, so clips written later do not change what this
// object returns.
std::string AudioBundleStep::Fingerprint() const {
    if (_fingerprint) return *_fingerprint;
    // Every clip file in name order, without the builder's own bookkeeping.
    _fingerprint = FolderFingerprint(_clipsFolder, ".ogg", ".sources", STEP_VERSION);
    return *_fingerprint;
}

std::string AudioBundleStep::Run(const ContentSource& source, std::vector<ContentEntry>& entries) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(source.path, bytes)) return "cannot read " + source.path.string();
    // With exceptions off, broken JSON gives a discarded value that is no object, so it gets the
    // same message as a wrong layout.
    json list = json::parse(bytes, nullptr, false);
    if (!list.is_object() || !list.contains("clips") || !list["clips"].is_array()) {
        return "a clip list is {\"clips\": [\"sounds/name\", \"music/name\", ...]}";
    }
    std::map<std::string, std::string> seen;  // entry name -> clip
    for (const json& item : list["clips"]) {
        std::string clip;
        std::string entryName;
        if (item.is_string()) {
            clip = item.get<std::string>();
        } else if (item.is_object() && item.size() == 2 && item.contains("clip") &&
                   item["clip"].is_string() && item.contains("name") && item["name"].is_string() &&
                   IsEntryStem(item["name"].get<std::string>())) {
            clip = item["clip"].get<std::string>();
            entryName = item["name"].get<std::string>() + ".ogg";
        } else {
            return "a clip is a name (\"sounds/click\") or {\"clip\": \"voices/en_cat\", \"name\": "
                   "\"word0\"}, "
                   "not " +
                   item.dump();
        }
        // Exactly one slash with text on both sides: "sounds/click" passes, while "click",
        // "/click", "sounds/" and "a/b/c" do not.
        size_t slash = clip.find('/');
        if (slash == std::string::npos || slash == 0 || slash + 1 == clip.size() ||
            clip.find('/', slash + 1) != std::string::npos) {
            return "\"" + clip + "\" is no clip name (\"sounds/click\", \"music/lobby\")";
        }
        if (entryName.empty()) entryName = EntryName(clip);
        // The entry name is the key, so "sounds/pop" and "music/pop" clash as pop.ogg. One clip
        // may still appear twice under different names.
        auto [other, first] = seen.emplace(entryName, clip);
        if (!first) {
            if (other->second == clip) return "\"" + clip + "\" is listed twice";
            return fmt::format("\"{}\" and \"{}\" are both {}", other->second, clip, entryName);
        }
        fs::path file = _clipsFolder / (clip + ".ogg");
        ContentEntry entry{entryName, {}};
        if (!ReadFileBytes(file, entry.bytes)) {
            return "the clip " + clip + " was not made (no " + file.string() + ")";
        }
        entries.push_back(std::move(entry));
    }
    return {};
}

}  // namespace Tools::Audio
