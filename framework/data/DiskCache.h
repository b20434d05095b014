#pragma once
// Named JSON files in the persistent data folder + "/DiskCache", with an age
// test for entries that expire. Writes are atomic: after a crash an entry holds
// its old or its new text, never a part. Entry names may hold "/" for
// sub-folders but never lead outside the folder:
//   DiskCache::Save("CachedApiCalls", calls);
//   if (DiskCache::Exists("profile", 3600)) profile = DiskCache::Load<std::shared_ptr<Profile>>("profile");
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/FileSystem.h"
#include "framework/data/JSONParser.h"

namespace Framework::Data {

class DiskCache {
public:
    using Path = std::filesystem::path;

    static constexpr std::string_view FolderName = "DiskCache";
    static constexpr std::string_view FileExtension = ".dat";
    // An entry file above this is refused unread, as a broken entry.
    static constexpr uintmax_t MAX_ENTRY_BYTES = 64 * 1024 * 1024;

    static Path GetFolder();

    // Nothing for an empty name. Replaces the entry with the value's JSON and
    // logs "Disk Cached: " + its file. When the value cannot be encoded the
    // earlier entry is kept and nothing is written (writing the encoder's "{}"
    // would lose it). A name that would leave the folder is an ArgumentError.
    template <class T>
    [[nodiscard]] static Engine::Result<void> Save(std::string_view name, const T& value) {
        if (name.empty()) return {};
        Path file = EntryPath(name);
        std::optional<std::string> text = JSONParser::TryToJsonString(value);
        if (!text) return Engine::Failure("Cannot encode the disk cache entry \"" + std::string(name) + "\"");
        return WriteEntry(name, file, *text);
    }

    // None when the entry does not exist or cannot be read (with a warning);
    // else the entry's JSON decoded as T (none, with the decoding warning,
    // when it is not T's JSON).
    template <class T>
    static JSONParser::Result<T> Load(std::string_view name) {
        std::optional<std::string> text = ReadEntry(name);
        if (!text) return JSONParser::Result<T>{};
        return JSONParser::FromJsonString<T>(*text);
    }

    // The entry exists; with a non-zero expiration it was also written less
    // than that many seconds ago.
    static bool Exists(std::string_view name, int expirationInSeconds = 0);
    // A missing entry is success.
    [[nodiscard]] static Engine::Result<void> Delete(std::string_view name);
    // Deletes the folder with every entry; the next save creates it again.
    [[nodiscard]] static Engine::Result<void> DeleteAll();

    // The file of an entry: folder + "/" + name + ".dat". Refuses, with an
    // ArgumentError saying why, an empty or absolute name, an empty, "." or
    // ".." segment, a NUL or a backslash. Saving and deleting also refuse (as a
    // failed result) a file whose folder resolves, through symbolic links,
    // outside the cache folder.
    static Path EntryPath(std::string_view name);

private:
    static Engine::Result<void> WriteEntry(std::string_view name, const Path& file, std::string_view text);
    static std::optional<std::string> ReadEntry(std::string_view name);
    static Engine::Result<void> CheckInside(const Path& folder, const Path& file);
    static void RemoveStaleTemporaries(const Path& folder);

    // Set once the folder was found or made in this run, so later saves go
    // straight to their files.
    static inline bool _folderExists = false;
};

}  // namespace Framework::Data
