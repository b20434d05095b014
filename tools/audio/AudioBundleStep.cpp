#include "tools/audio/AudioBundleStep.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

namespace Tools::Audio {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* STEP_VERSION = "audio 1";

bool ReadBytes(const fs::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

uint64_t Fnv1a(const std::vector<uint8_t>& bytes, uint64_t hash = 14695981039346656037ull) {
    for (uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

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
    std::vector<fs::path> files;
    std::error_code error;
    if (fs::is_directory(_clipsFolder, error)) {
        for (auto it = fs::recursive_directory_iterator(_clipsFolder, error); !error && it != fs::end(it);
             it.increment(error)) {
            if (it->is_directory() && it->path().filename() == ".sources") {
                it.disable_recursion_pending();
            } else if (it->is_regular_file() && it->path().extension() == ".ogg") {
                files.push_back(it->path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    std::string text = STEP_VERSION;
    std::vector<uint8_t> bytes;
    for (const fs::path& file : files) {
        uint64_t hash = ReadBytes(file, bytes) ? Fnv1a(bytes) : 0;
        text += fmt::format(" {}={:016x}", file.lexically_relative(_clipsFolder).generic_string(), hash);
    }
    _fingerprint =
        fmt::format("{} {:016x}", STEP_VERSION, Fnv1a(std::vector<uint8_t>(text.begin(), text.end())));
    return *_fingerprint;
}

std::string AudioBundleStep::Run(const ContentSource& source, std::vector<ContentEntry>& entries) {
    std::vector<uint8_t> bytes;
    if (!ReadBytes(source.path, bytes)) return "cannot read " + source.path.string();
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
        if (!ReadBytes(file, entry.bytes)) {
            return "the clip " + clip + " was not made (no " + file.string() + ")";
        }
        entries.push_back(std::move(entry));
    }
    return {};
}

}  // namespace Tools::Audio
