/*
 * Copies finished pictures into a bundle as entries, following a JSON list of names. Claims picks
 * the list files, Fingerprint sums up the pictures folder and Run reads the listed files. The
 * pictures must be made before either of the last two is called.
 */
#include "tools/pictures/PictureBundleStep.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/content/StepFiles.h"
#include "tools/pictures/PictureBuilder.h"

namespace Tools::Pictures {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* STEP_VERSION = "pictures 1";

}  // namespace

PictureBundleStep::PictureBundleStep(fs::path picturesFolder) : _picturesFolder(std::move(picturesFolder)) {}

bool PictureBundleStep::Claims(const ContentSource& source) const {
    return source.path.extension() == LIST_EXTENSION;
}

std::string PictureBundleStep::Fingerprint() const {
    // Computed once and kept, so pictures changed after the first call are not noticed by this
    // object.
    if (_fingerprint) return *_fingerprint;
    // Every picture in name order, without the builder's own bookkeeping.
    _fingerprint = FolderFingerprint(_picturesFolder, ".png", PictureBuilder::SOURCES_FOLDER, STEP_VERSION);
    return *_fingerprint;
}

std::string PictureBundleStep::Run(const ContentSource& source, std::vector<ContentEntry>& entries) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(source.path, bytes)) return "cannot read " + source.path.string();
    // Bad JSON gives a discarded value instead of an exception, and the object test below refuses
    // it.
    json list = json::parse(bytes, nullptr, false);
    if (!list.is_object() || !list.contains("pictures") || !list["pictures"].is_array()) {
        return "a picture list is {\"pictures\": [\"icons/cloud\", ...]}";
    }
    std::set<std::string> seen;
    std::set<std::string> entryNames;
    for (const json& item : list["pictures"]) {
        if (!item.is_string()) return "picture names are strings, not " + item.dump();
        std::string picture = item.get<std::string>();
        // Keeps the path inside the pictures folder; joining an absolute path would replace that
        // folder.
        if (picture.empty() || picture.find("..") != std::string::npos || picture.front() == '/') {
            return "\"" + picture + "\" is no picture name (\"icons/cloud\")";
        }
        if (!seen.insert(picture).second) return "\"" + picture + "\" is listed twice";
        // Entries drop the folder, so "icons/cloud" and "planets/cloud" would both be "cloud.png".
        ContentEntry entry{picture.substr(picture.rfind('/') + 1) + ".png", {}};
        if (!entryNames.insert(entry.name).second) {
            return "two pictures of the list would both be " + entry.name;
        }
        fs::path file = _picturesFolder / (picture + ".png");
        if (!ReadFileBytes(file, entry.bytes)) {
            return "the picture " + picture + " was not made (no " + file.string() +
                   "; is it in content/pictures.json?)";
        }
        entries.push_back(std::move(entry));
    }
    return {};
}

}  // namespace Tools::Pictures
