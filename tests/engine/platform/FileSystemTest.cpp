/*
 * Exercises FileSystem on real files inside a temporary folder that each test gets for itself.
 * Tests prepare the disk with the standard library and then call FileSystem, so that its functions
 * are not used to set up their own checks. Failures are checked as closely as successes: the
 * returned Result must be false, often with a telling message, and the disk must be left as it
 * was. Two tests start child processes, one to obtain the number of a dead process and one to give
 * up superuser rights.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "TempFolder.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/FileSystem.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
protected:
    // Creates missing parents first because an output stream does not make folders. The stream
    // closes at the end of its statement, so the content is on disk when Touch returns.
    void Touch(const fs::path& path, const std::string& content = "x") {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to make them
        // comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    PlatformTests::TempFolder _folder;
};

TEST_F(FileSystemTest, WrittenTextAndBytesReadBackExactly) {
    // The two bytes c3 a9 are one UTF-8 character and must pass through unchanged.
    const std::string text = "line one\nline two \xc3\xa9\n";
    ASSERT_TRUE(FileSystem::WriteAllText(_folder / "a.txt", text));
    EXPECT_EQ(FileSystem::ReadAllText(_folder / "a.txt"), text);

    // Zeros would cut the data short if it were treated as a C string, and 10 and 13 would change
    // under line-ending translation.
    std::vector<uint8_t> bytes = {0, 1, 2, 0, 255, 10, 13, 0};
    ASSERT_TRUE(FileSystem::WriteAllBytes(_folder / "b.bin", bytes));
    EXPECT_EQ(FileSystem::ReadAllBytes(_folder / "b.bin"), bytes);

    ASSERT_TRUE(FileSystem::WriteAllText(_folder / "empty", ""));
    EXPECT_EQ(FileSystem::ReadAllText(_folder / "empty"), "");
    EXPECT_EQ(FileSystem::FileSize(_folder / "b.bin"), bytes.size());
}

TEST_F(FileSystemTest, WriteReplacesTheFileAndLeavesNoTemporaryBehind) {
    ASSERT_TRUE(FileSystem::WriteAllText(_folder / "data.json", std::string(100000, 'a')));
    // The second text is far shorter than the first, so a write that did not drop the old content
    // would leave a tail of "a" behind.
    ASSERT_TRUE(FileSystem::WriteAllText(_folder / "data.json", "short"));
    EXPECT_EQ(FileSystem::ReadAllText(_folder / "data.json"), "short");
    EXPECT_EQ(Names(_folder.Path()), std::vector<std::string>{"data.json"});
}

TEST_F(FileSystemTest, WriteIntoAMissingFolderFailsWithTheReason) {
    Result<void> result = FileSystem::WriteAllText(_folder / "missing" / "a.txt", "x");
    EXPECT_FALSE(result);
    EXPECT_NE(result.Error().find("No such file or directory"), std::string::npos) << result.Error();
    // The failed write must not have created the parent folder on the way.
    EXPECT_FALSE(FileSystem::Exists(_folder / "missing"));
}

TEST_F(FileSystemTest, ReadingAMissingFileOrAFolderFailsWithTheReason) {
    Result<std::string> missing = FileSystem::ReadAllText(_folder / "none.txt");
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.Error().find("none.txt"), std::string::npos) << missing.Error();
    // Linux lets a folder be opened for reading and only the read itself fails, so checking just
    // the open would not catch this.
    Result<std::vector<uint8_t>> folder = FileSystem::ReadAllBytes(_folder.Path());
    EXPECT_FALSE(folder.Ok());
    EXPECT_NE(folder.Error().find("Is a directory"), std::string::npos) << folder.Error();
}

// A path that a bounded read must refuse. make prepares it inside the given folder and returns it,
// and message is a part of the expected error.
struct IrregularCase {
    const char* name;
    std::function<fs::path(const fs::path& folder)> make;
    const char* message;
};

TEST_F(FileSystemTest, BoundedReadsRefuseWhatIsNotARegularFileOrTooLarge) {
    const IrregularCase cases[] = {
        {"a folder", [](const fs::path& folder) { return folder; }, "it is a folder, not a regular file"},
        {"a named pipe with no writer",
         [](const fs::path& folder) {
             fs::path pipe = folder / "pipe";
             // EXPECT is needed here because a failed ASSERT returns without a value, which does
             // not compile in a function that returns a path. Opening such a pipe in the ordinary
             // way would block until a writer came, so a wrong implementation hangs here instead
             // of failing.
             EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
             return pipe;
         },
         "it is a named pipe"},
        {"a device", [](const fs::path&) { return fs::path("/dev/zero"); }, "it is a device"},
        {"one byte above the limit",
         [this](const fs::path& folder) {
             Touch(folder / "big", std::string(1025, 'a'));
             return folder / "big";
         },
         "larger than the limit of 1 KB"},
        {"missing", [](const fs::path& folder) { return folder / "none"; }, "No such file or directory"},
    };
    for (const IrregularCase& c : cases) {
        fs::path path = c.make(_folder.Path());
        Result<std::string> read = FileSystem::ReadRegularText(path, 1024);
        ASSERT_FALSE(read) << c.name;
        EXPECT_NE(read.Error().find(c.message), std::string::npos) << c.name << ": " << read.Error();
        // The message must also name the path, so that a user can tell which file was refused.
        EXPECT_NE(read.Error().find(path.string()), std::string::npos) << c.name << ": " << read.Error();
    }
    // The limit is inclusive: 1024 bytes pass where 1025 failed above, and a limit of 0 still
    // admits an empty file.
    Touch(_folder / "fits", std::string(1024, 'b'));
    EXPECT_EQ(FileSystem::ReadRegularText(_folder / "fits", 1024), std::string(1024, 'b'));
    Touch(_folder / "empty", "");
    EXPECT_EQ(FileSystem::ReadRegularText(_folder / "empty", 0), "");
}

TEST_F(FileSystemTest, CreateDirectoriesMakesParentsAndRefusesAFileInTheWay) {
    EXPECT_TRUE(FileSystem::CreateDirectories(_folder / "a" / "b" / "c"));
    EXPECT_TRUE(FileSystem::IsDirectory(_folder / "a" / "b" / "c"));
    // A folder that is already there counts as success, so callers need not check first.
    EXPECT_TRUE(FileSystem::CreateDirectories(_folder / "a" / "b"));
    Touch(_folder / "file");
    EXPECT_FALSE(FileSystem::CreateDirectories(_folder / "file"));
    // A file also blocks the path when it stands where a parent folder is needed.
    EXPECT_FALSE(FileSystem::CreateDirectories(_folder / "file" / "below"));
}

TEST_F(FileSystemTest, StaleTemporariesOfDeadWritersAreRemovedAndOthersKept) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit ends the child at once, without running exit handlers or flushing output buffers
    // copied from the parent.
    if (child == 0) ::_exit(0);
    // Waiting matters: until it is reaped, an ended child still occupies its process number and
    // would look alive.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    const std::string self = std::to_string(::getpid());

    // The names follow the pattern of target name, ".tmp.", writer's process number and a further
    // number. Only this one has both the right target and a dead writer.
    Touch(_folder / ("prefs.json.tmp." + dead + ".0"));
    Touch(_folder / ("prefs.json.tmp." + self + ".0"));
    Touch(_folder / "prefs.json.tmp.1.0");  // process 1 is always alive
    // The writer is dead here too, but the file belongs to another target and must stay.
    Touch(_folder / ("other.json.tmp." + dead + ".0"));
    Touch(_folder / "prefs.json");

    EXPECT_EQ(FileSystem::RemoveStaleTemporaries(_folder / "prefs.json"), 1);
    // In the expected order "1.0" precedes the test's own number because a dot sorts before the
    // digits.
    EXPECT_EQ(Names(_folder.Path()),
              (std::vector<std::string>{"other.json.tmp." + dead + ".0", "prefs.json", "prefs.json.tmp.1.0",
                                        "prefs.json.tmp." + self + ".0"}));
}

TEST_F(FileSystemTest, DeleteFileRemovesAFileAndAcceptsAMissingOne) {
    Touch(_folder / "a.txt");
    EXPECT_TRUE(FileSystem::DeleteFile(_folder / "a.txt"));
    EXPECT_FALSE(FileSystem::Exists(_folder / "a.txt"));
    // Deleting is about the end state, so a file that is already gone is a success.
    EXPECT_TRUE(FileSystem::DeleteFile(_folder / "a.txt"));
    fs::create_directories(_folder / "dir");
    // The folder is empty, so std::filesystem::remove would have deleted it; DeleteFile has to
    // refuse folders itself.
    EXPECT_FALSE(FileSystem::DeleteFile(_folder / "dir"));
    EXPECT_TRUE(FileSystem::IsDirectory(_folder / "dir"));
}

TEST_F(FileSystemTest, DeleteDirectoryRemovesTheWholeTree) {
    Touch(_folder / "cache" / "a.dat");
    Touch(_folder / "cache" / "sub" / "b.dat");
    Touch(_folder / "cache" / "sub" / "deeper" / "c.dat");
    Touch(_folder / "keep.txt");
    // The link leads out of the tree, which shows whether deletion follows links.
    fs::create_symlink(_folder / "keep.txt", _folder / "cache" / "link");

    EXPECT_TRUE(FileSystem::DeleteDirectory(_folder / "cache"));
    EXPECT_FALSE(FileSystem::Exists(_folder / "cache"));
    // The link went, not what it pointed at.
    EXPECT_TRUE(FileSystem::Exists(_folder / "keep.txt"));
    // As with files, a missing folder is a success, while a path to a file is refused.
    EXPECT_TRUE(FileSystem::DeleteDirectory(_folder / "cache"));
    EXPECT_FALSE(FileSystem::DeleteDirectory(_folder / "keep.txt"));
}

// Builds a tree with a read-only folder inside and deletes it; true when it is gone.
bool DeleteTreeWithReadOnlyFolder(const fs::path& root) {
    fs::create_directories(root / "cache" / "locked");
    std::ofstream(root / "cache" / "locked" / "a.dat") << "x";
    // Removing an entry needs write permission on its folder, so a.dat cannot be deleted until
    // that permission is given back. The file has to be written before the folder is locked.
    fs::permissions(root / "cache" / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    return FileSystem::DeleteDirectory(root / "cache").Ok() && !fs::exists(root / "cache");
}

TEST_F(FileSystemTest, DeleteDirectoryRemovesReadOnlyFolders) {
    if (::geteuid() != 0) {
        EXPECT_TRUE(DeleteTreeWithReadOnlyFolder(_folder.Path()));
        return;
    }
    // Permissions do not bind the superuser, so the check runs as an ordinary user in a child.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit on every path; returning would carry on with the test run
    // in a second process.
    if (child == 0) {
        // The group goes first, because after giving up the superuser's identity the process may
        // no longer change it.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        // The ordinary user gets a folder of its own. mkdtemp replaces the X characters in place,
        // which is why this is a writable array.
        char pattern[] = "/tmp/platform-test-nobody-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) ::_exit(3);
        bool deleted = DeleteTreeWithReadOnlyFolder(pattern);
        std::error_code code;
        // Cleans up after a failed deletion, when the locked folder would stop remove_all. The
        // error code versions do not throw for file errors, so a folder that is already gone does
        // no harm here.
        fs::permissions(fs::path(pattern) / "cache" / "locked", fs::perms::owner_all, fs::perm_options::add,
                        code);
        fs::remove_all(pattern, code);
        ::_exit(deleted ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child ended normally and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not deleted, 2: cannot become an ordinary user, 3: no folder";
}

TEST_F(FileSystemTest, ListFilesRecursiveFindsFilesAtAnyDepthSortedAndFiltered) {
    Touch(_folder / "b.txt");
    Touch(_folder / "a" / "z.meta");
    Touch(_folder / "a" / "y.txt");
    Touch(_folder / "a" / "deep" / "x.txt");
    fs::create_directories(_folder / "emptydir");
    // The link points back to the root, so a walk that followed it would meet the same files again
    // and again.
    fs::create_directory_symlink(_folder.Path(), _folder / "a" / "loop");

    std::vector<fs::path> all = FileSystem::ListFilesRecursive(_folder.Path());
    // Neither the empty folder nor the link is listed. Paths are ordered component by component,
    // which puts everything below "a" before "b.txt".
    EXPECT_EQ(all, (std::vector<fs::path>{_folder / "a" / "deep" / "x.txt", _folder / "a" / "y.txt",
                                          _folder / "a" / "z.meta", _folder / "b.txt"}));

    std::vector<fs::path> texts = FileSystem::ListFilesRecursive(
        _folder.Path(), [](const fs::path& p) { return p.extension() == ".txt"; });
    EXPECT_EQ(texts.size(), 3u);
    // A missing folder gives an empty list, so callers cannot tell it from one without files.
    EXPECT_TRUE(FileSystem::ListFilesRecursive(_folder / "missing").empty());
}

TEST_F(FileSystemTest, CopyDirectoryCopiesTheTreeOverwritingAndSkippingFiltered) {
    Touch(_folder / "src" / "a.txt", "new a");
    Touch(_folder / "src" / "a.txt.meta", "meta");
    Touch(_folder / "src" / "sub" / "b.txt", "b");
    fs::create_directories(_folder / "src" / "emptydir");
    // The target already holds one file to be overwritten and one that the source lacks, which
    // shows that copying merges and does not mirror.
    Touch(_folder / "dst" / "a.txt", "old a");
    Touch(_folder / "dst" / "extra.txt", "extra");

    // The filter returns true for what is to be copied. For "a.txt.meta" the extension is the last
    // part only, ".meta".
    auto notMeta = [](const fs::path& p) { return p.extension() != ".meta"; };
    ASSERT_TRUE(FileSystem::CopyDirectory(_folder / "src", _folder / "dst", notMeta));
    EXPECT_EQ(FileSystem::ReadAllText(_folder / "dst" / "a.txt"), "new a");
    EXPECT_EQ(FileSystem::ReadAllText(_folder / "dst" / "sub" / "b.txt"), "b");
    EXPECT_EQ(FileSystem::ReadAllText(_folder / "dst" / "extra.txt"), "extra");
    // Folders are copied even when they hold no files.
    EXPECT_TRUE(FileSystem::IsDirectory(_folder / "dst" / "emptydir"));
    EXPECT_FALSE(FileSystem::Exists(_folder / "dst" / "a.txt.meta"));
}

TEST_F(FileSystemTest, CopyDirectoryRefusesToCopyIntoItself) {
    Touch(_folder / "src" / "a.txt");
    EXPECT_FALSE(FileSystem::CopyDirectory(_folder / "src", _folder / "src" / "copy"));
    // The trailing slash names the same folder with different text, so comparing the path strings
    // alone would miss it.
    EXPECT_FALSE(FileSystem::CopyDirectory(_folder / "src", _folder / "src/"));
    // The refusal must come before anything is created.
    EXPECT_FALSE(FileSystem::Exists(_folder / "src" / "copy"));
    EXPECT_FALSE(FileSystem::CopyDirectory(_folder / "missing", _folder / "dst"));
}

TEST_F(FileSystemTest, LastWriteTimeIsTheModificationTimeOnTheSystemClock) {
    Touch(_folder / "a.txt");
    // The first entry is the access time and the second the modification time. They differ by half
    // a second, so returning the wrong one or dropping the fraction fails the comparison.
    timespec times[2] = {{1700000000, 0}, {1700000000, 500000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (_folder / "a.txt").c_str(), times, 0), 0);
    auto expected = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)) +
                    std::chrono::milliseconds(500);
    EXPECT_EQ(FileSystem::LastWriteTime(_folder / "a.txt"), expected);
    Result<std::chrono::system_clock::time_point> missing = FileSystem::LastWriteTime(_folder / "missing");
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.Error().find("missing"), std::string::npos) << missing.Error();
}

TEST_F(FileSystemTest, FileMd5HashesTheWholeContent) {
    Touch(_folder / "digest", "message digest");
    EXPECT_EQ(FileSystem::FileMd5(_folder / "digest"), "f96b697d7cb7938d525a2f31aaf161d0");

    // Larger than one read, so the pieces must be joined in order.
    std::string large;
    // Gives 238,890 characters of changing digits, so pieces that were swapped or lost would alter
    // the digest.
    for (int i = 0; i < 50000; ++i) large += std::to_string(i);
    Touch(_folder / "large", large);
    EXPECT_EQ(FileSystem::FileMd5(_folder / "large"), Crypto::Md5Hex(large));

    Result<std::string> missing = FileSystem::FileMd5(_folder / "missing");
    EXPECT_FALSE(missing.Ok());
    // The failure must be reported as an error and not as the digest of an empty file.
    EXPECT_NE(missing.Error().find("Cannot open"), std::string::npos) << missing.Error();
}

}  // namespace
