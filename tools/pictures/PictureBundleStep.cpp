#include "tools/pictures/PictureBundleStep.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/pictures/PictureBuilder.h"

namespace Tools::Pictures {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* STEP_VERSION = "pictures 1";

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

}  // namespace

PictureBundleStep::PictureBundleStep(fs::path picturesFolder) : _picturesFolder(std::move(picturesFolder)) {}

bool PictureBundleStep::Claims(const ContentSource& source) const {
    return source.path.extension() == LIST_EXTENSION;
}

std::string PictureBundleStep::Fingerprint() const {
    if (_fingerprint) return *_fingerprint;
    // Every picture in name order, without the builder's own bookkeeping.
    std::vector<fs::path> files;
    std::error_code error;
    if (fs::is_directory(_picturesFolder, error)) {
        for (auto it = fs::recursive_directory_iterator(_picturesFolder, error); !error && it != fs::end(it);
             it.increment(error)) {
            if (it->is_directory() && it->path().filename() == PictureBuilder::SOURCES_FOLDER) {
                it.disable_recursion_pending();
            } else if (it->is_regular_file() && it->path().extension() == ".png") {
                files.push_back(it->path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    std::string text = STEP_VERSION;
    std::vector<uint8_t> bytes;
    for (const fs::path& file : files) {
        uint64_t hash = ReadBytes(file, bytes) ? Fnv1a(bytes) : 0;
        text += fmt::format(" {}={:016x}", file.lexically_relative(_picturesFolder).generic_string(), hash);
    }
    _fingerprint =
        fmt::format("{} {:016x}", STEP_VERSION, Fnv1a(std::vector<uint8_t>(text.begin(), text.end())));
    return *_fingerprint;
}

std::string PictureBundleStep::Run(const ContentSource& source, std::vector<ContentEntry>& entries) {
    std::vector<uint8_t> bytes;
    if (!ReadBytes(source.path, bytes)) return "cannot read " + source.path.string();
    json list = json::parse(bytes, nullptr, false);
    if (!list.is_object() || !list.contains("pictures") || !list["pictures"].is_array()) {
        return "a picture list is {\"pictures\": [\"icons/cloud\", ...]}";
    }
    std::set<std::string> seen;
    std::set<std::string> entryNames;
    for (const json& item : list["pictures"]) {
        if (!item.is_string()) return "picture names are strings, not " + item.dump();
        std::string picture = item.get<std::string>();
        if (picture.empty() || picture.find("..") != std::string::npos || picture.front() == '/') {
            return "\"" + picture + "\" is no picture name (\"icons/cloud\")";
        }
        if (!seen.insert(picture).second) return "\"" + picture + "\" is listed twice";
        ContentEntry entry{picture.substr(picture.rfind('/') + 1) + ".png", {}};
        if (!entryNames.insert(entry.name).second) {
            return "two pictures of the list would both be " + entry.name;
        }
        fs::path file = _picturesFolder / (picture + ".png");
        if (!ReadBytes(file, entry.bytes)) {
            return "the picture " + picture + " was not made (no " + file.string() +
                   "; is it in content/pictures.json?)";
        }
        entries.push_back(std::move(entry));
    }
    return {};
}

}  // namespace Tools::Pictures
