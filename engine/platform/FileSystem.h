#pragma once
// File operations for the disk cache, the bundle cache and the tools. Failures
// are results (IoResult, nullopt) carrying the system's reason, never
// exceptions. Writes are atomic: a reader, or a later run after a crash or a
// kill at any moment, sees either the old file or the complete new one.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct IoResult {
    bool ok = true;
    std::string error;  // what failed and why, when !ok

    explicit operator bool() const { return ok; }
    static IoResult Success() { return {}; }
    static IoResult Failure(std::string message) { return {false, std::move(message)}; }
};

class FileSystem {
public:
    using Path = std::filesystem::path;
    using Filter = std::function<bool(const Path&)>;

    static bool Exists(const Path& path);
    static bool IsFile(const Path& path);
    static bool IsDirectory(const Path& path);

    // Creates the folder and any missing parents; an existing folder is success.
    static IoResult CreateDirectories(const Path& path);

    static std::optional<std::string> ReadAllText(const Path& path, std::string* error = nullptr);
    static std::optional<std::vector<uint8_t>> ReadAllBytes(const Path& path, std::string* error = nullptr);

    // Replaces the file atomically: a temporary file beside it is written,
    // flushed to the disk, renamed over the target, and the folder is flushed so
    // the rename itself survives a power cut. The folder must exist.
    static IoResult WriteAllText(const Path& path, std::string_view text);
    static IoResult WriteAllBytes(const Path& path, std::span<const uint8_t> bytes);

    // Temporaries left by a writer that was killed mid-write; removes those of
    // `path` whose writing process is gone. Returns how many were removed.
    static int RemoveStaleTemporaries(const Path& path);

    // A missing file is success: afterwards it does not exist either way.
    static IoResult DeleteFile(const Path& path);
    // Deletes the folder and everything in it, making read-only folders
    // writable first. Goes on after a failure and reports the first one.
    static IoResult DeleteDirectory(const Path& path);

    // Every regular file below `root` at any depth that passes `filter`, sorted.
    // Symbolic links to folders are not followed, so a loop cannot trap it.
    static std::vector<Path> ListFilesRecursive(const Path& root, const Filter& filter = {});

    // Copies the tree below `source` into `destination`, creating folders and
    // overwriting files; files failing `filter` (given the source path) are skipped.
    static IoResult CopyDirectory(const Path& source, const Path& destination, const Filter& filter = {});

    // Modification time on the system clock, comparable with Clock::Now().
    static std::optional<std::chrono::system_clock::time_point> LastWriteTime(const Path& path);
    static std::optional<uintmax_t> FileSize(const Path& path);

    // MD5 of the file's content as 32 lower-case hexadecimal digits.
    static std::optional<std::string> FileMd5(const Path& path, std::string* error = nullptr);
};

}  // namespace Engine
