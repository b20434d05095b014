#pragma once
// File operations for the disk cache, the bundle cache and the tools. Failures
// are results (Result<T>) carrying the system's reason, never exceptions. Writes are atomic: a reader, or a
// later run after a crash or a kill at any moment, sees either the old file or the complete new one.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace Engine {

class FileSystem {
public:
    using Path = std::filesystem::path;
    using Filter = std::function<bool(const Path&)>;

    static bool Exists(const Path& path);
    static bool IsFile(const Path& path);
    static bool IsDirectory(const Path& path);

    // Creates the folder and any missing parents; an existing folder is success.
    static Result<void> CreateDirectories(const Path& path);

    static Result<std::string> ReadAllText(const Path& path);
    static Result<std::vector<uint8_t>> ReadAllBytes(const Path& path);
    // Reads outside input of a known kind: anything but a regular file (a
    // folder, a named pipe, a device) is refused by kind without blocking, and
    // a file above `maxBytes` is refused before it is read whole.
    static Result<std::string> ReadRegularText(const Path& path, uintmax_t maxBytes);

    // Replaces the file atomically: a temporary file beside it is written,
    // flushed to the disk, renamed over the target, and the folder is flushed so
    // the rename itself survives a power cut. The folder must exist.
    static Result<void> WriteAllText(const Path& path, std::string_view text);
    static Result<void> WriteAllBytes(const Path& path, std::span<const uint8_t> bytes);

    // Temporaries left by a writer that was killed mid-write; removes those of
    // `path` whose writing process is gone. Returns how many were removed.
    static int RemoveStaleTemporaries(const Path& path);

    // A missing file is success: afterwards it does not exist either way.
    static Result<void> DeleteFile(const Path& path);
    // Deletes the folder and everything in it, making read-only folders
    // writable first. Goes on after a failure and reports the first one.
    static Result<void> DeleteDirectory(const Path& path);

    // Every regular file below `root` at any depth that passes `filter`, sorted.
    // Symbolic links to folders are not followed, so a loop cannot trap it.
    static std::vector<Path> ListFilesRecursive(const Path& root, const Filter& filter = {});

    // Copies the tree below `source` into `destination`, creating folders and
    // overwriting files; files failing `filter` (given the source path) are skipped.
    static Result<void> CopyDirectory(const Path& source, const Path& destination, const Filter& filter = {});

    // Modification time on the system clock, comparable with Clock::Now().
    static Result<std::chrono::system_clock::time_point> LastWriteTime(const Path& path);
    static Result<uintmax_t> FileSize(const Path& path);

    // MD5 of the file's content as 32 lower-case hexadecimal digits.
    static Result<std::string> FileMd5(const Path& path);
};

}  // namespace Engine
