/*
 * Checks the delete, listing, hashing and copying calls of FileUtils against real files. Each test
 * builds a small tree in the fixture's temporary folder with Write, calls FileUtils, then looks at
 * what is left on disk and, for the deletes, at the log lines that were recorded. The log matters
 * as much as the disk there, because a delete reports its failures as warnings. One test runs the
 * delete in a forked child, since a process that gives up superuser rights this way cannot take
 * them back.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/LogRecorder.h"
#include "engine/platform/TempFolder.h"
#include "framework/data/FileUtils.h"

namespace Framework::Data {
namespace {

namespace fs = std::filesystem;
using Engine::FileSystem;

void Write(const fs::path& file, const std::string& text) {
    // An ofstream does not create folders, so the parents come first. The unnamed stream closes at
    // the end of its statement, which puts the text in the file before the next step of a test.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string Read(const fs::path& file) {
    // A failed read becomes a text no test writes, so the comparison that uses it fails with a
    // readable message.
    return FileSystem::ReadAllText(file).ValueOr("(missing)");
}

class FileUtilsTest : public ::testing::Test {
protected:
    PlatformTests::TempFolder _folder;
    PlatformTests::LogRecorder _log;
};

TEST_F(FileUtilsTest, DeleteDirectoryRemovesAWriteProtectedTreeButNotWhatLinksPointAt) {
    const fs::path tree = _folder / "tree";
    Write(tree / "a.txt", "a");
    Write(tree / "sub" / "b.txt", "b");
    Write(tree / "sub" / "deeper" / "c.txt", "c");
    Write(_folder / "outside.txt", "keep");
    fs::create_symlink(_folder / "outside.txt", tree / "link");
    // Leads back to an ancestor of the tree: a delete that followed it would come round to the
    // tree again and also reach outside.txt.
    fs::create_directory_symlink(_folder.Path(), tree / "sub" / "loop");
    fs::permissions(tree / "a.txt", fs::perms::owner_read);
    // Removing a file needs write permission on its folder, so for an ordinary user c.txt can go
    // only after this mode is changed.
    fs::permissions(tree / "sub" / "deeper", fs::perms::owner_read | fs::perms::owner_exec);
    // A chmod by path follows links, so clearing the attributes of tree/link would change this
    // mode, which is compared again after the delete.
    fs::permissions(_folder / "outside.txt", fs::perms::owner_read);

    FileUtils::DeleteDirectory(tree);
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
    EXPECT_EQ(Read(_folder / "outside.txt"), "keep");
    EXPECT_EQ(fs::status(_folder / "outside.txt").permissions() & fs::perms::all, fs::perms::owner_read)
        << "the link's target was changed";
    // GoogleTest evaluates the message only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(_log.Warnings().empty()) << _log.Warnings().front();
}

TEST_F(FileUtilsTest, AFolderThatCannotBeListedGivesTheInformationLineAndNoWarning) {
    const fs::path missing = _folder / "missing";
    FileUtils::DeleteDirectory(missing);
    std::vector<std::string> lines = _log.Texts(Engine::LogKind::Log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with(" No existing files in " + missing.string())) << lines[0];
    // The reason stands in front of the ending checked above, so a line no longer than that ending
    // carries none.
    EXPECT_GT(lines[0].size(), (" No existing files in " + missing.string()).size()) << "no reason given";
    EXPECT_TRUE(_log.Warnings().empty());
}

// As an ordinary user in a child (permissions do not bind the superuser): a
// tree with parts owned by the superuser, so some deletes must fail. Reports
// the warnings and information lines through the pipe, one a line.
TEST_F(FileUtilsTest, EachFailureIsAWarningAndTheRestIsStillDeleted) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs the superuser to build a tree an ordinary user cannot delete";
    const uid_t NOBODY = 65534;
    const fs::path tree = _folder / "tree";
    Write(tree / "mine.txt", "m");
    Write(tree / "mine" / "deep.txt", "d");
    Write(tree / "locked" / "theirs.txt", "t");
    fs::create_directories(tree / "secret");
    fs::permissions(tree / "secret", fs::perms::owner_all);
    // These four go to the ordinary user. The folders locked and secret and the file theirs.txt
    // keep the superuser as owner, which makes the attribute changes on them fail.
    for (const fs::path& path : {tree, tree / "mine.txt", tree / "mine", tree / "mine" / "deep.txt"}) {
        ASSERT_EQ(::chown(path.c_str(), NOBODY, NOBODY), 0) << path;
    }
    // Lets the child pass through to the tree. Passing through gives no right to remove entries
    // here, so the tree folder itself has to stay.
    fs::permissions(_folder.Path(), fs::perms::others_exec, fs::perm_options::add);

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // The group goes first: once the user id is dropped, the process may no longer change its
        // group.
        if (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0) ::_exit(2);
        std::string report;
        {
            auto subscription = Engine::Log::Subscribe([&](const Engine::LogEntry& entry) {
                report += (entry.kind == Engine::LogKind::Warning ? "W " : "I ") + entry.text + "\n";
            });
            FileUtils::DeleteDirectory(tree);
        }
        // The report goes out in one write, and a short one becomes exit status 3. Leaving through
        // _exit skips the destructors and exit handlers copied by the fork, which belong to the
        // parent's test run.
        bool written =
            ::write(pipeFds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(pipeFds[1]);
    std::string report;
    char buffer[4096];
    // Ends when read returns 0, which needs every write end closed; that is why the parent closed
    // its own copy first. Reading before waitpid also keeps the child from blocking on a full
    // pipe.
    for (ssize_t count; (count = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, count);
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = report.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(report.substr(start, end - start));
    }
    // The order in which a folder lists its entries is unspecified, so both sides are compared
    // sorted. The expected list must stay in byte order, where '/' comes before ':' and puts
    // locked/theirs.txt ahead of locked.
    std::sort(lines.begin(), lines.end());
    const std::string t = tree.string();
    const std::vector<std::string> expected = {
        "I Permission denied No existing files in " + t + "/secret",
        "W Failed to clear file attributes on " + t + "/locked/theirs.txt: Operation not permitted",
        "W Failed to clear file attributes on " + t + "/locked: Operation not permitted",
        "W Failed to clear file attributes on " + t + "/secret: Operation not permitted",
        // Its parent belongs to the superuser, so it could not go even if empty.
        "W Failed to deelete directory " + t + ": Permission denied",
        "W Failed to delete " + t + "/locked/theirs.txt: Permission denied",
        "W Failed to delete directory " + t + "/locked: Directory not empty",
    };
    EXPECT_EQ(lines, expected) << report;
    // What the user could delete went; the rest stayed.
    EXPECT_FALSE(fs::exists(tree / "mine.txt"));
    EXPECT_FALSE(fs::exists(tree / "mine"));
    EXPECT_EQ(Read(tree / "locked" / "theirs.txt"), "t");
    // No delete warning is expected for this folder: when listing fails, the information line is
    // all that follows the attribute warning.
    EXPECT_TRUE(fs::exists(tree / "secret"));
}

TEST_F(FileUtilsTest, GetFilesLinqFindsFilesAtAnyDepthThatPassTheFilter) {
    Write(_folder / "a.txt", "");
    Write(_folder / "x" / "b.json", "");
    Write(_folder / "x" / "y" / "c.txt", "");
    fs::create_directories(_folder / "empty");

    EXPECT_EQ(FileUtils::GetFilesLinq(_folder.Path()).size(), 3u);
    // Vectors compare in order, so this also fixes a.txt ahead of the deeper x/y/c.txt.
    EXPECT_EQ(
        FileUtils::GetFilesLinq(_folder.Path(), [](const fs::path& p) { return p.extension() == ".txt"; }),
        (std::vector<fs::path>{_folder / "a.txt", _folder / "x" / "y" / "c.txt"}));
}

TEST_F(FileUtilsTest, GetFileMd5IsThirtyTwoLowerCaseHexDigitsOfTheContent) {
    Write(_folder / "abc.txt", "abc");
    EXPECT_EQ(FileUtils::GetFileMd5(_folder / "abc.txt"), "900150983cd24fb0d6963f7d28e17f72");
    Write(_folder / "empty.txt", "");
    // An empty file still has a digest, while the missing file below must give a failed result and
    // not this value.
    EXPECT_EQ(FileUtils::GetFileMd5(_folder / "empty.txt"), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_FALSE(FileUtils::GetFileMd5(_folder / "missing.txt").Ok());
}

TEST_F(FileUtilsTest, RecurseCopyAllCopiesTheTreeOverwritingFilesAndSkippingMetaFiles) {
    const fs::path source = _folder / "source";
    const fs::path target = _folder / "target";
    Write(source / "a.txt", "new a");
    Write(source / "a.txt.meta", "meta");
    Write(source / "sub" / "b.png", "b");
    Write(source / "sub" / "b.png.meta", "meta");
    Write(source / "sub" / "deeper" / "c.metadata", "kept: only the .meta ending is skipped");
    Write(target / "a.txt", "old a");
    // Present only in the target, so it shows that the copy merges into the folder and does not
    // mirror the source.
    Write(target / "other.txt", "untouched");

    ASSERT_TRUE(FileUtils::RecurseCopyAll(source, target));
    EXPECT_EQ(Read(target / "a.txt"), "new a");
    EXPECT_EQ(Read(target / "sub" / "b.png"), "b");
    EXPECT_EQ(Read(target / "sub" / "deeper" / "c.metadata"), "kept: only the .meta ending is skipped");
    EXPECT_EQ(Read(target / "other.txt"), "untouched");
    EXPECT_FALSE(fs::exists(target / "a.txt.meta"));
    EXPECT_FALSE(fs::exists(target / "sub" / "b.png.meta"));
}

}  // namespace
}  // namespace Framework::Data
