/*
 * Deletes folder trees as far as it can, and passes listing, hashing and copying on to the
 * engine's file system. Deletion opens up a folder's permissions, lists it, removes its files,
 * then its sub-folders, and the folder itself last. Failures on the way are logged, not returned,
 * so a caller that must know has to look at the disk afterwards.
 */
#include "framework/data/FileUtils.h"

#include <system_error>

#include "engine/core/Log.h"

namespace Framework::Data {

namespace fs = std::filesystem;

namespace {

enum class Level { Target, SubFolder };

// symlink_status does not follow links, so a link to a folder gives false and DeleteTree removes
// it like a file, leaving its target alone. A missing path gives false too.
bool IsRealFolder(const fs::path& path) {
    std::error_code code;
    return fs::is_directory(fs::symlink_status(path, code));
}

// Removes write protection; a symbolic link is left alone, since changing
// it would change whatever it points at, possibly outside the tree.
void ClearAttributes(const fs::path& path, fs::perms wanted) {
    std::error_code code;
    fs::file_status status = fs::symlink_status(path, code);
    if (code || fs::is_symlink(status)) return;
    fs::permissions(path, wanted, fs::perm_options::add, code);
    if (code)
        Engine::Log::Warning("Failed to clear file attributes on " + path.string() + ": " + code.message());
}

void DeleteTree(const fs::path& folder, Level level) {
    // This comes before the listing because a folder without read permission cannot be listed, and
    // one without write permission does not let its entries be removed.
    if (IsRealFolder(folder)) ClearAttributes(folder, fs::perms::owner_all);

    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    std::error_code code;
    fs::directory_iterator it(folder, code);
    // The whole listing is gathered before anything is deleted, since it is unspecified whether an
    // open iterator notices changes to its folder.
    for (const fs::directory_iterator end; !code && it != end; it.increment(code)) {
        if (IsRealFolder(it->path())) {
            folders.push_back(it->path());
        } else {
            files.push_back(it->path());
        }
    }
    // A missing folder ends here with an info line. A listing that breaks off midway does too, and
    // then nothing in this folder is deleted.
    if (code) {
        Engine::Log::Info(code.message() + " No existing files in " + folder.string());
        return;
    }

    for (const fs::path& file : files) {
        ClearAttributes(file, fs::perms::owner_read | fs::perms::owner_write);
        std::error_code removeCode;
        fs::remove(file, removeCode);
        if (removeCode)
            Engine::Log::Warning("Failed to delete " + file.string() + ": " + removeCode.message());
    }
    for (const fs::path& child : folders) DeleteTree(child, Level::SubFolder);

    std::error_code removeCode;
    // This removes only an empty folder, so one file that could not be deleted brings a further
    // warning for each folder above it, up to the target.
    fs::remove(folder, removeCode);
    if (removeCode) {
        // The folder itself keeps its own wording, misspelling included: log
        // readers search for these exact lines.
        const char* prefix =
            level == Level::Target ? "Failed to deelete directory " : "Failed to delete directory ";
        Engine::Log::Warning(prefix + folder.string() + ": " + removeCode.message());
    }
}

// The length test comes first because the subtraction would wrap for a text shorter than the
// ending.
bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

void FileUtils::DeleteDirectory(const Path& targetDir) {
    std::error_code code;
    if (fs::is_symlink(fs::symlink_status(targetDir, code))) {
        // Only the link goes: following it would empty a folder outside the tree.
        fs::remove(targetDir, code);
        if (code)
            Engine::Log::Warning("Failed to deelete directory " + targetDir.string() + ": " + code.message());
        return;
    }
    DeleteTree(targetDir, Level::Target);
}

std::vector<FileUtils::Path> FileUtils::GetFilesLinq(const Path& root, const Filter& fileFilter) {
    return Engine::FileSystem::ListFilesRecursive(root, fileFilter);
}

Engine::Result<std::string> FileUtils::GetFileMd5(const Path& filename) {
    return Engine::FileSystem::FileMd5(filename);
}

Engine::Result<void> FileUtils::RecurseCopyAll(const Path& src, const Path& dst) {
    // The filter turns down names ending in ".meta". Case counts, so "a.META" passes it.
    return Engine::FileSystem::CopyDirectory(
        src, dst, [](const Path& file) { return !EndsWith(file.filename().string(), ".meta"); });
}

}  // namespace Framework::Data
