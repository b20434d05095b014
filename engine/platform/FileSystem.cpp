/*
 * Wraps file operations so that failures come back as a Result with a readable message, or as
 * false, zero or an empty list in the simple queries. Writes go through one routine that fills a
 * temporary file beside the target and renames it over the target, so a reader sees the old
 * content or the new, not a mixture. Temporaries carry the writer's process id in their name,
 * which lets a later run recognise and remove those whose writer has died. Whole-file reads and
 * hashing share one chunked read loop.
 */
#include "engine/platform/FileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/core/Text.h"
#include "engine/platform/Crypto.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// The error code is taken by value, so the string work here cannot disturb it by changing errno.
std::string SystemError(std::string_view what, const fs::path& path, int code) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(code);
}

std::string FsError(std::string_view what, const fs::path& path, const std::error_code& code) {
    return std::string(what) + " " + path.string() + ": " + code.message();
}

// Closes the descriptor on every way out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    // A copy would close the same descriptor a second time.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }
    bool Valid() const { return _fd >= 0; }
    // Closing can report a write error that an earlier call did not.
    int Close() {
        int result = ::close(_fd);
        // Marks the descriptor as gone, so the destructor does not close a number that may
        // meanwhile belong to another file.
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

constexpr std::string_view TEMPORARY_MARK = ".tmp.";

// For "saves/a.json" this gives "a.json.tmp.". Writing and cleaning up both build on it, so the
// two must keep using the same form.
std::string TemporaryPrefix(const fs::path& path) {
    return path.filename().string() + std::string(TEMPORARY_MARK);
}

fs::path FolderOf(const fs::path& path) {
    fs::path parent = path.parent_path();
    // A bare "a.json" has no parent, and an empty path could not be opened or listed.
    return parent.empty() ? fs::path(".") : parent;
}

// write() may take fewer bytes than offered, so the loop advances by what was taken: of 100 bytes
// with 60 written, the next call offers the last 40. EINTR means a signal came before anything was
// written, and the call is repeated. Empty data succeeds at once.
bool WriteFully(int fd, const uint8_t* data, size_t size, int* errorCode) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            *errorCode = errno;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The order is what protects the old file: write, flush, close, rename, then flush the folder. The
// temporary lies in the target's own folder because rename() cannot move a file between file
// systems.
Result<void> WriteAtomically(const fs::path& path, const uint8_t* data, size_t size) {
    // Shared by all threads, so two writers of the same path in this process get different
    // temporaries.
    static std::atomic<uint64_t> counter{0};
    const fs::path folder = FolderOf(path);
    const std::string prefix = TemporaryPrefix(path) + std::to_string(::getpid()) + ".";

    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder / (prefix + std::to_string(counter.fetch_add(1)));
        // O_EXCL refuses a name that already exists, perhaps left by an earlier process with the
        // same id. The loop then tries the next number; any other error ends it at once.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return Failure(SystemError("Cannot create", temporary, errno));
    }
    if (fd < 0) return Failure(SystemError("Cannot create", temporary, EEXIST));
    FileDescriptor file(fd);

    // Callers pass errno as an argument, so it is saved before close() and unlink() can overwrite
    // it.
    auto fail = [&](std::string_view what, int code) {
        if (file.Valid()) file.Close();
        ::unlink(temporary.c_str());
        return Failure(SystemError(what, temporary, code));
    };

    int code = 0;
    if (!WriteFully(file.Get(), data, size, &code)) return fail("Cannot write", code);
    // Renaming before the data is on disk could leave the final name with missing content after a
    // power cut.
    if (::fsync(file.Get()) != 0) return fail("Cannot flush", errno);
    // Closed by hand, since the destructor would discard an error reported here.
    if (file.Close() != 0) return fail("Cannot close", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // Kept aside because unlink() may change errno.
        int renameError = errno;
        ::unlink(temporary.c_str());
        return Failure(SystemError("Cannot replace", path, renameError));
    }

    // Without this the rename may still be lost to a power cut; some file
    // systems cannot flush a folder (EINVAL), which leaves nothing to do.
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // From here on the new content is already in place; a failure only says that its survival of a
    // power cut is not assured.
    if (!directory.Valid()) return Failure(SystemError("Cannot open folder", folder, errno));
    if (::fsync(directory.Get()) != 0 && errno != EINVAL) {
        return Failure(SystemError("Cannot flush folder", folder, errno));
    }
    return {};
}

// Reads the open file to its end in large chunks, handing each to `consume`.
template <class Consume>
Result<void> ReadChunks(int descriptor, const fs::path& path, Consume&& consume) {
    // The buffer is reused for each chunk, so `consume` must be finished with the bytes when it
    // returns.
    uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            return Failure(SystemError("Cannot read", path, errno));
        }
        // Zero bytes means the end of the file; an empty file gets here without a call to
        // `consume`.
        if (count == 0) return {};
        consume(buffer, static_cast<size_t>(count));
    }
}

// Serves both std::string and std::vector<uint8_t>, needing just reserve() and insert() at the
// end.
template <class Container>
Result<Container> ReadWhole(const fs::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.Valid()) return Failure(SystemError("Cannot open", path, errno));
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return Failure(SystemError("Cannot read", path, errno));
    // Linux lets a folder be opened for reading, so it has to be refused here.
    if (S_ISDIR(info.st_mode)) return Failure(SystemError("Cannot read", path, EISDIR));
    Container content;
    // The size is a hint only: the file may grow or shrink while it is read.
    content.reserve(static_cast<size_t>(std::max<off_t>(info.st_size, 0)));
    Result<void> complete = ReadChunks(file.Get(), path, [&content](const uint8_t* bytes, size_t count) {
        content.insert(content.end(), bytes, bytes + count);
    });
    if (!complete) return Failure(complete.Error());
    return content;
}

// What a path that is not a regular file is, for a message saying why it was refused.
const char* KindOfNonRegular(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Whole units, rounded down: 1536 bytes reads "1 KB" and 1023 stays "1023 bytes".
std::string SizeText(uintmax_t bytes) {
    constexpr uintmax_t MEGABYTE = uintmax_t{1024} * 1024;
    return bytes >= MEGABYTE ? std::to_string(bytes / MEGABYTE) + " MB"
           : bytes >= 1024   ? std::to_string(bytes / 1024) + " KB"
                             : std::to_string(bytes) + " bytes";
}

fs::path FullPath(const fs::path& path, std::error_code& code) {
    // Resolves links in the part of the path that exists and keeps the rest as text, so a
    // destination not yet created can be compared too.
    fs::path full = fs::weakly_canonical(fs::absolute(path, code), code);
    // "a/b/" would otherwise end in an empty element that "a/b/c" lacks.
    if (!full.has_filename()) full = full.parent_path();
    return full;
}

bool IsWithin(const fs::path& inner, const fs::path& outer) {
    std::error_code code;
    fs::path innerFull = FullPath(inner, code);
    if (code) return false;
    fs::path outerFull = FullPath(outer, code);
    if (code) return false;
    // Compares element by element: "/a/b/c" is within "/a/b", but "/a/bc" is not, though its text
    // starts the same. A folder counts as within itself.
    return std::mismatch(outerFull.begin(), outerFull.end(), innerFull.begin(), innerFull.end()).first ==
           outerFull.end();
}

// Deletes depth first and carries on after a failure, so as much as possible goes; `result` keeps
// the first message. The folder itself comes last because only an empty one can be removed.
void DeleteTree(const fs::path& folder, Result<void>& result) {
    auto remember = [&](std::string message) {
        if (result.Ok()) result = Failure(std::move(message));
    };
    std::error_code code;
    // Entries of a folder without write permission cannot be removed.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, code);

    // Entries are gathered first, so that nothing is removed while the folder is still being
    // listed.
    std::vector<fs::path> folders;
    std::vector<fs::path> files;
    fs::directory_iterator it(folder, code);
    if (code) {
        remember(FsError("Cannot list", folder, code));
    } else {
        for (const fs::directory_iterator end; it != end; it.increment(code)) {
            if (code) {
                remember(FsError("Cannot list", folder, code));
                break;
            }
            std::error_code typeCode;
            // is_directory() follows links, so links are excluded: a link to a folder is deleted
            // as a file and its target is left alone.
            if (it->is_directory(typeCode) && !it->is_symlink(typeCode)) {
                folders.push_back(it->path());
            } else {
                files.push_back(it->path());
            }
        }
    }
    for (const fs::path& file : files) {
        // remove() also returns false when the entry is already gone; only a set code makes that a
        // failure.
        if (!fs::remove(file, code) && code) remember(FsError("Cannot delete", file, code));
    }
    for (const fs::path& child : folders) DeleteTree(child, result);
    if (!fs::remove(folder, code) && code) remember(FsError("Cannot delete folder", folder, code));
}

}  // namespace

// Follows links, so a link whose target is missing does not exist. An error, such as a parent
// folder that cannot be searched, also gives false.
bool FileSystem::Exists(const Path& path) {
    std::error_code code;
    return fs::exists(path, code);
}

bool FileSystem::IsFile(const Path& path) {
    std::error_code code;
    return fs::is_regular_file(path, code);
}

bool FileSystem::IsDirectory(const Path& path) {
    std::error_code code;
    return fs::is_directory(path, code);
}

Result<void> FileSystem::CreateDirectories(const Path& path) {
    std::error_code code;
    fs::create_directories(path, code);
    if (code) return Failure(FsError("Cannot create folder", path, code));
    // An existing folder is a success, but anything else under that name is not.
    if (!fs::is_directory(path, code)) return Failure(SystemError("Cannot create folder", path, ENOTDIR));
    return {};
}

Result<std::string> FileSystem::ReadAllText(const Path& path) {
    return ReadWhole<std::string>(path);
}

Result<std::vector<uint8_t>> FileSystem::ReadAllBytes(const Path& path) {
    return ReadWhole<std::vector<uint8_t>>(path);
}

Result<std::string> FileSystem::ReadRegularText(const Path& path, uintmax_t maxBytes) {
    // Non-blocking, so that opening a named pipe with no writer returns at once
    // and can be refused below instead of waiting forever.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.Valid()) return Failure(SystemError("Cannot open", path, errno));
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return Failure(SystemError("Cannot read", path, errno));
    // Checked on the open descriptor rather than the path, so the file examined is the one that is
    // read.
    if (!S_ISREG(info.st_mode)) {
        return Failure("Cannot read " + path.string() + ": it is " + KindOfNonRegular(info.st_mode) +
                       ", not a regular file");
    }
    auto tooLarge = [&] {
        return Failure("Cannot read " + path.string() + ": it is larger than the limit of " +
                       SizeText(maxBytes) + " for this kind of file");
    };
    // Refuses by the reported size before any memory is set aside for the content.
    if (static_cast<uintmax_t>(std::max<off_t>(info.st_size, 0)) > maxBytes) return tooLarge();
    // The file may grow while it is read: reading stops one byte past the limit.
    std::string content(static_cast<size_t>(info.st_size) + 1, '\0');
    size_t filled = 0;
    for (;;) {
        // A full buffer has to grow first: a read of zero bytes returns 0 and would pass for the
        // end of the file. A steady 10-byte file gets 11 bytes and never grows. If it does grow,
        // under a limit of 100, the buffer becomes min(max(22, 4096), 101) = 101 bytes, and
        // filling the last one proves the limit exceeded.
        if (filled == content.size()) {
            if (filled > maxBytes) return tooLarge();
            content.resize(std::min<uintmax_t>(std::max<size_t>(filled * 2, 4096), maxBytes + 1));
        }
        ssize_t count = ::read(file.Get(), content.data() + filled, content.size() - filled);
        if (count < 0) {
            if (errno == EINTR) continue;
            return Failure(SystemError("Cannot read", path, errno));
        }
        if (count == 0) break;
        filled += static_cast<size_t>(count);
    }
    if (filled > maxBytes) return tooLarge();
    // Cuts off the unused zero bytes behind the content.
    content.resize(filled);
    return content;
}

Result<void> FileSystem::WriteAllText(const Path& path, std::string_view text) {
    return WriteAtomically(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

Result<void> FileSystem::WriteAllBytes(const Path& path, std::span<const uint8_t> bytes) {
    return WriteAtomically(path, bytes.data(), bytes.size());
}

// Removes this path's leftover temporaries whose writing process no longer runs, and returns how
// many went. For "a.json.tmp.4321.7" the rest after the prefix is "4321.7", so the writer is 4321.
// Names that do not fit the pattern are left alone.
int FileSystem::RemoveStaleTemporaries(const Path& path) {
    const std::string prefix = TemporaryPrefix(path);
    std::error_code code;
    int removed = 0;
    fs::directory_iterator it(FolderOf(path), code);
    if (code) return 0;
    for (const fs::directory_iterator end; it != end; it.increment(code)) {
        if (code) break;
        std::string name = it->path().filename().string();
        if (!Text::StartsWith(name, prefix)) continue;
        std::string_view rest = std::string_view(name).substr(prefix.size());
        size_t dot = rest.find('.');
        if (dot == 0 || dot == std::string_view::npos) continue;
        pid_t writer = 0;
        for (char c : rest.substr(0, dot)) {
            // The bound keeps the number within 32 bits: at most 100000000 is multiplied by ten,
            // giving no more than 1000000009.
            if (c < '0' || c > '9' || writer > 100000000) {
                writer = 0;
                break;
            }
            writer = writer * 10 + (c - '0');
        }
        // Zero marks an unusable number, and kill() would take it as the whole process group. This
        // process's own temporaries may be in use by another thread.
        if (writer <= 0 || writer == ::getpid()) continue;
        // Signal 0 only asks whether the process exists. Success means it runs, and EPERM that it
        // runs under another user; only ESRCH shows it is gone.
        if (::kill(writer, 0) == 0 || errno != ESRCH) continue;
        std::error_code removeCode;
        if (fs::remove(it->path(), removeCode)) ++removed;
    }
    return removed;
}

Result<void> FileSystem::DeleteFile(const Path& path) {
    std::error_code code;
    // Looks at the link rather than its target, so a link to a folder can be deleted here. A
    // missing file counts as success.
    if (fs::is_directory(fs::symlink_status(path, code))) {
        return Failure(SystemError("Cannot delete", path, EISDIR));
    }
    fs::remove(path, code);
    if (code) return Failure(FsError("Cannot delete", path, code));
    return {};
}

Result<void> FileSystem::DeleteDirectory(const Path& path) {
    std::error_code code;
    fs::file_status status = fs::symlink_status(path, code);
    if (!fs::exists(status)) return {};
    // A link to a folder is refused as well, since its own status is not that of a folder.
    if (!fs::is_directory(status)) return Failure(SystemError("Cannot delete folder", path, ENOTDIR));
    Result<void> result;
    DeleteTree(path, result);
    return result;
}

// Lists what it can: a root that cannot be opened gives an empty list, and folders without
// permission are skipped. The filter sees regular files only, and an empty one accepts them all.
std::vector<FileSystem::Path> FileSystem::ListFilesRecursive(const Path& root, const Filter& filter) {
    std::vector<Path> files;
    std::error_code code;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, code);
    if (code) return files;
    for (const fs::recursive_directory_iterator end; it != end; it.increment(code)) {
        if (code) break;
        std::error_code typeCode;
        if (!it->is_regular_file(typeCode)) continue;
        if (filter && !filter(it->path())) continue;
        files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// Stops at the first failure it returns and leaves what was copied so far in place. The filter
// applies to files alone, so a folder is created even if none of its files pass.
Result<void> FileSystem::CopyDirectory(const Path& source, const Path& destination, const Filter& filter) {
    if (!IsDirectory(source)) return Failure(SystemError("Cannot copy", source, ENOTDIR));
    // Copying a tree into itself would keep finding the copies it makes.
    if (IsWithin(destination, source)) {
        return Failure("Cannot copy " + source.string() + " into itself (" + destination.string() + ")");
    }
    if (Result<void> created = CreateDirectories(destination); !created) return created;

    std::error_code code;
    fs::recursive_directory_iterator it(source, code);
    if (code) return Failure(FsError("Cannot list", source, code));
    for (const fs::recursive_directory_iterator end; it != end; it.increment(code)) {
        if (code) return Failure(FsError("Cannot list", source, code));
        // With source "a" and destination "d", the entry "a/b/c.txt" goes to "d/b/c.txt". A folder
        // is visited before its contents, so "d/b" exists by then.
        const Path target = destination / it->path().lexically_relative(source);
        std::error_code typeCode;
        if (it->is_directory(typeCode)) {
            if (Result<void> created = CreateDirectories(target); !created) return created;
        } else if (it->is_regular_file(typeCode)) {
            if (filter && !filter(it->path())) continue;
            fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, code);
            if (code) return Failure(FsError("Cannot copy to", target, code));
        }
    }
    return {};
}

Result<std::chrono::system_clock::time_point> FileSystem::LastWriteTime(const Path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return Failure(SystemError("Cannot read the state of", path, errno));
    // 10 s and 500000000 ns make 10.5 s; the cast below is needed because the clock's tick may be
    // coarser than a nanosecond.
    auto sinceEpoch =
        std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

Result<uintmax_t> FileSystem::FileSize(const Path& path) {
    std::error_code code;
    uintmax_t size = fs::file_size(path, code);
    if (code) return Failure(FsError("Cannot read the size of", path, code));
    return size;
}

// Hashes chunk by chunk, so memory use does not depend on the file's size. A folder opens but
// fails at the first read, and so returns an error rather than a hash.
Result<std::string> FileSystem::FileMd5(const Path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.Valid()) return Failure(SystemError("Cannot open", path, errno));
    Md5Hasher hasher;
    Result<void> complete = ReadChunks(file.Get(), path, [&hasher](const uint8_t* bytes, size_t count) {
        hasher.Update(ByteSpan(bytes, count));
    });
    if (!complete) return Failure(complete.Error());
    return Crypto::ToHex(hasher.Finish());
}

}  // namespace Engine
