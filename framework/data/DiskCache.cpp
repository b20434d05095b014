/*
 * Keeps each cache entry as one text file whose path is built from the entry's name. EntryPath
 * judges the name alone and throws on a bad one; saving and deleting then ask CheckInside where
 * the path really leads on disk, since a link cannot be seen in a name. Reading treats a missing
 * or unreadable file as no entry, while saving and deleting return their failures. _folderExists
 * is the state they share: the first save sets it after preparing the folder, and DeleteAll resets
 * it.
 */
#include "framework/data/DiskCache.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <system_error>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataPaths.h"

namespace Framework::Data {

namespace fs = std::filesystem;
using Engine::Failure;
using Engine::FileSystem;
using Engine::Result;

namespace {

// The atomic writer's temporaries are "<file>.tmp.<pid>.<n>".
constexpr std::string_view TEMPORARY_MARK = ".tmp.";

// Spells out a NUL, which would otherwise end the message early wherever it is read as a C string.
std::string Printable(std::string_view name) {
    std::string shown;
    for (char c : name) {
        if (c == '\0') {
            shown += "\\0";
        } else {
            shown += c;
        }
    }
    return shown;
}

[[noreturn]] void Refuse(std::string_view name, std::string_view reason) {
    throw Engine::ArgumentError("Disk cache entry name \"" + Printable(name) +
                                "\" refused: " + std::string(reason));
}

// Compares whole path components, not characters, so "/data/DiskCache2" is not taken to be inside
// "/data/DiskCache". A folder counts as inside itself, which entries without a sub-folder rely on.
bool StartsWithPath(const fs::path& inner, const fs::path& outer) {
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

}  // namespace

DiskCache::Path DiskCache::GetFolder() {
    return Engine::DataPaths::PersistentDataPath() / FolderName;
}

DiskCache::Path DiskCache::EntryPath(std::string_view name) {
    if (name.empty()) Refuse(name, "it is empty");
    if (name.find('\0') != std::string_view::npos) Refuse(name, "it holds a NUL character");
    if (name.front() == '/') Refuse(name, "it is an absolute path");
    // A separator elsewhere; one name must mean one file everywhere.
    if (name.find('\\') != std::string_view::npos) Refuse(name, "it holds a backslash");
    size_t start = 0;
    // The bound is inclusive so that a trailing slash still yields its empty last segment. For
    // "a/" the second round starts at 2, equal to the size, and the name is refused.
    while (start <= name.size()) {
        size_t end = std::min(name.find('/', start), name.size());
        std::string_view segment = name.substr(start, end - start);
        if (segment.empty()) Refuse(name, "it has an empty segment");
        if (segment == "..") Refuse(name, "a \"..\" segment would leave the cache folder");
        if (segment == ".") Refuse(name, "it has a \".\" segment");
        start = end + 1;
    }
    // The extension is appended as text, so a dot in the name survives: "v1.2" becomes "v1.2.dat",
    // where replacing the extension would give "v1.dat".
    return GetFolder() / (std::string(name) + std::string(FileExtension));
}

Result<void> DiskCache::CheckInside(const Path& folder, const Path& file) {
    std::error_code code;
    Path resolvedFolder = fs::weakly_canonical(folder, code);
    if (code) return Failure("Cannot resolve " + folder.string() + ": " + code.message());
    // weakly_canonical resolves the part of the path that exists and keeps the rest, so a
    // sub-folder that is yet to be created can be checked too.
    Path resolvedParent = fs::weakly_canonical(file.parent_path(), code);
    if (code) return Failure("Cannot resolve " + file.parent_path().string() + ": " + code.message());
    if (!StartsWithPath(resolvedParent, resolvedFolder)) {
        return Failure("Refusing " + file.string() + ": its folder resolves to " + resolvedParent.string() +
                       ", outside the disk cache " + resolvedFolder.string());
    }
    return {};
}

void DiskCache::RemoveStaleTemporaries(const Path& folder) {
    // Left by a run that was killed while writing; the entries themselves are whole.
    std::set<Path> targets;
    // Several temporaries can belong to one entry, so their targets are gathered in a set and each
    // is cleaned once. Both "a.dat.tmp.12.3" and "a.dat.tmp.40.1" lead to "a.dat".
    for (const Path& file : FileSystem::ListFilesRecursive(folder)) {
        std::string fileName = file.filename().string();
        size_t mark = fileName.find(TEMPORARY_MARK);
        if (mark != std::string::npos) targets.insert(file.parent_path() / fileName.substr(0, mark));
    }
    for (const Path& target : targets) FileSystem::RemoveStaleTemporaries(target);
}

Result<void> DiskCache::WriteEntry(std::string_view name, const Path& file, std::string_view text) {
    const Path folder = GetFolder();
    if (!_folderExists) {
        // Only a folder that was already there can hold temporaries from an earlier run, so a new
        // one is not searched.
        if (!FileSystem::IsDirectory(folder)) {
            Engine::Log::Info("Creating directory: " + folder.string());
            if (Result<void> created = FileSystem::CreateDirectories(folder); !created) return created;
        } else {
            RemoveStaleTemporaries(folder);
        }
        _folderExists = true;
    }
    // This must come before the sub-folders are made, or a link inside the cache could have them
    // created somewhere else.
    if (Result<void> inside = CheckInside(folder, file); !inside) return inside;
    if (name.find('/') != std::string_view::npos) {
        if (Result<void> created = FileSystem::CreateDirectories(file.parent_path()); !created)
            return created;
    }
    if (Result<void> written = FileSystem::WriteAllText(file, text); !written) return written;
    Engine::Log::Info("Disk Cached: " + folder.string() + "/" + std::string(name) +
                      std::string(FileExtension));
    return {};
}

std::optional<std::string> DiskCache::ReadEntry(std::string_view name) {
    // An empty name simply means no entry here, while EntryPath would throw for it as it does for
    // other bad names.
    if (name.empty()) return std::nullopt;
    const Path file = EntryPath(name);
    if (!FileSystem::Exists(file)) return std::nullopt;
    Result<std::string> text = FileSystem::ReadRegularText(file, MAX_ENTRY_BYTES);
    if (!text) {
        Engine::Log::Warning("Cannot read the disk cache entry \"" + Engine::Text::Excerpt(name) +
                             "\": " + text.Error());
        return std::nullopt;
    }
    return std::move(text).Value();
}

bool DiskCache::Exists(std::string_view name, int expirationInSeconds) {
    if (name.empty()) return false;
    const Path file = EntryPath(name);
    if (!FileSystem::IsFile(file)) return false;
    if (expirationInSeconds == 0) return true;
    Result<std::chrono::system_clock::time_point> written = FileSystem::LastWriteTime(file);
    // An entry whose age cannot be read counts as missing.
    if (!written) return false;
    // An entry exactly as old as the limit has expired. A write time in the future, as after the
    // clock was set back, gives a negative age and counts as fresh.
    return Engine::Clock::Now() - *written < std::chrono::seconds(expirationInSeconds);
}

Result<void> DiskCache::Delete(std::string_view name) {
    if (name.empty()) return {};
    const Path file = EntryPath(name);
    // Deleting needs the same check as saving: through a linked sub-folder it would remove a file
    // outside the cache.
    if (Result<void> inside = CheckInside(GetFolder(), file); !inside) return inside;
    return FileSystem::DeleteFile(file);
}

Result<void> DiskCache::DeleteAll() {
    Result<void> deleted = FileSystem::DeleteDirectory(GetFolder());
    // Even after a partial failure: the next save looks at the folder again.
    _folderExists = false;
    return deleted;
}

}  // namespace Framework::Data
