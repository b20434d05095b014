#pragma once
// File-tree helpers for tooling (content preparation, clean-ups); the game
// itself does not call them. DeleteDirectory goes on after each failure and
// warns about it, so one locked file does not keep the rest of a tree.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"

namespace Framework::Data {

class FileUtils {
public:
    using Path = std::filesystem::path;
    using Filter = std::function<bool(const Path&)>;

    // Makes every file and folder writable, then deletes the tree. Each failure
    // is a warning and the rest goes on; a folder that cannot be listed gives
    // the information line "<reason> No existing files in <folder>".
    static void DeleteDirectory(const Path& targetDir);

    // Every file below `root` at any depth that passes `fileFilter` (all when
    // none is given), sorted; symbolic links to folders are not followed.
    static std::vector<Path> GetFilesLinq(const Path& root, const Filter& fileFilter = {});

    // 32 lower-case hexadecimal digits; a failure saying why when the file cannot be read.
    static Engine::Result<std::string> GetFileMd5(const Path& filename);

    // Copies the tree, creating folders and overwriting files, skipping every
    // file whose name ends in ".meta".
    static Engine::Result<void> RecurseCopyAll(const Path& src, const Path& dst);
};

}  // namespace Framework::Data
