#pragma once
// File helpers shared by the content steps that pack what an earlier tool made
// (sounds, pictures): reading a file whole, and one fingerprint of a folder of
// made files, so a step's bundles rebuild exactly when one of them changes.
//   _fingerprint = FolderFingerprint(_clipsFolder, ".ogg", ".sources", "audio 1");
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tools {

inline bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// 64-bit FNV-1a.
inline uint64_t Fnv1a(std::span<const uint8_t> bytes, uint64_t hash = 14695981039346656037ull) {
    for (uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}
inline uint64_t Fnv1a(std::string_view text) {
    return Fnv1a(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// `version` and a hash of every `extension` file below `folder` (folders named
// `skipped` left out): their paths relative to the folder and their contents,
// in path order. A file that cannot be read counts as hash 0.
inline std::string FolderFingerprint(const std::filesystem::path& folder, std::string_view extension,
                                     std::string_view skipped, std::string_view version) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code error;
    if (fs::is_directory(folder, error)) {
        for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it);
             it.increment(error)) {
            if (it->is_directory() && it->path().filename() == skipped) {
                it.disable_recursion_pending();
            } else if (it->is_regular_file() && it->path().extension() == extension) {
                files.push_back(it->path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    std::string text(version);
    std::vector<uint8_t> bytes;
    char hex[17];
    for (const fs::path& file : files) {
        const uint64_t hash = ReadFileBytes(file, bytes) ? Fnv1a(bytes) : 0;
        std::snprintf(hex, sizeof hex, "%016" PRIx64, hash);
        text += " " + file.lexically_relative(folder).generic_string() + "=" + hex;
    }
    std::snprintf(hex, sizeof hex, "%016" PRIx64, Fnv1a(text));
    return std::string(version) + " " + hex;
}

}  // namespace Tools
