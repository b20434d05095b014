/*
 * Exercises the disk cache end to end against real files in a temporary folder: saving, loading,
 * expiry, deletion, and the refusal of names, links and file contents that the cache must not
 * accept. Tests go through DiskCache's static calls, then check the outcome three ways: the
 * returned value, the files on disk, and the messages caught by the fixture's log recorder.
 * Because the cache keeps state between calls, the base fixture empties it before a test body
 * starts, and several tests depend on the next save being the first one. Bad names throw, while
 * failures met on disk come back as failed results or as an empty load with a warning.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "engine/core/Error.h"
#include "engine/platform/FileSystem.h"
#include "framework/data/DiskCache.h"

namespace DataTests {
namespace {

using Engine::FileSystem;
using Framework::Data::DiskCache;
namespace fs = std::filesystem;

// Sample value for round trips. The defaulted equality compares all three fields, so a field lost
// in saving or loading fails the test.
struct Entry {
    ENGINE_RECORD(Entry, void)
    static void DescribeFields(Engine::Fields<Entry>& fields) {
        fields.Add<&Entry::Id>("Id").Add<&Entry::Text>("Text").Add<&Entry::Values>("Values");
    }
    int Id = 0;
    std::string Text;
    std::vector<int> Values;
    bool operator==(const Entry&) const = default;
};

// Keeps the order of the lines, so comparing the result with a one-element vector also proves the
// message was logged exactly once.
std::vector<std::string> Containing(const std::vector<std::string>& lines, std::string_view part) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) found.push_back(line);
    }
    return found;
}

// Sets a file's modification time to `secondsAgo` before now.
void SetAge(const fs::path& file, int secondsAgo) {
    // timespec wants whole seconds and a remainder below one second, so the time is split: 12.5 s
    // after the epoch becomes tv_sec 12 and tv_nsec 500000000. Both array slots get the same value
    // because utimensat takes the access time first and the modification time second.
    auto then = std::chrono::system_clock::now() - std::chrono::seconds(secondsAgo);
    auto sinceEpoch = then.time_since_epoch();
    timespec times[2];
    times[0].tv_sec = times[1].tv_sec =
        static_cast<time_t>(std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count());
    times[0].tv_nsec = times[1].tv_nsec = static_cast<long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch % std::chrono::seconds(1)).count());
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// The recorder is a member of this class, so it is built after the base constructor has emptied
// the cache and starts after that setup.
class DiskCacheTest : public PersistenceTest {
protected:
    fs::path Folder() const { return DataFolder() / "DiskCache"; }
    std::string FileText(const fs::path& file) const {
        // The fallback text makes a comparison fail with a readable message when the file cannot
        // be read.
        return FileSystem::ReadAllText(file).ValueOr("(missing)");
    }
    LogRecorder _log;
};

TEST_F(DiskCacheTest, TheFolderIsThePersistentDataPathPlusDiskCache) {
    EXPECT_EQ(DiskCache::GetFolder(), Folder());
    EXPECT_EQ(DiskCache::EntryPath("CachedApiCalls"), Folder() / "CachedApiCalls.dat");
}

TEST_F(DiskCacheTest, AnEntryIsSavedAsJsonAndLoadsBack) {
    const Entry entry{7, "seven", {1, 2}};
    ASSERT_TRUE(DiskCache::Save("entry", entry));
    // Compared as parsed JSON, so key order and white space in the file do not matter.
    EXPECT_EQ(nlohmann::json::parse(FileText(Folder() / "entry.dat")),
              nlohmann::json::parse(R"({"Id": 7, "Text": "seven", "Values": [1, 2]})"));
    EXPECT_EQ(DiskCache::Load<Entry>("entry"), entry);
    EXPECT_EQ(Containing(_log.Texts(Engine::LogKind::Log), "Disk Cached: "),
              std::vector<std::string>{"Disk Cached: " + Folder().string() + "/entry.dat"});
}

TEST_F(DiskCacheTest, TheFolderIsMadeOnTheFirstSaveAndAgainAfterDeleteAll) {
    ASSERT_FALSE(FileSystem::Exists(Folder()));
    ASSERT_TRUE(DiskCache::Save("a", Entry{}));
    ASSERT_TRUE(DiskCache::Save("b", Entry{}));
    const std::vector<std::string> creating{"Creating directory: " + Folder().string()};
    // Two saves but one expected message: the second save finds the folder already there.
    EXPECT_EQ(Containing(_log.Texts(Engine::LogKind::Log), "Creating directory"), creating);

    ASSERT_TRUE(DiskCache::DeleteAll());
    EXPECT_FALSE(FileSystem::Exists(Folder()));
    EXPECT_FALSE(DiskCache::Exists("a"));
    // Without this the message from the first creation would still be counted below.
    _log.Clear();
    ASSERT_TRUE(DiskCache::Save("c", Entry{}));
    EXPECT_EQ(Containing(_log.Texts(Engine::LogKind::Log), "Creating directory"), creating);
    EXPECT_TRUE(DiskCache::Exists("c"));
}

// An empty name is a successful no-op that does not even make the folder, unlike the malformed
// names further down, which throw.
TEST_F(DiskCacheTest, AnEmptyNameSavesNothing) {
    ASSERT_TRUE(DiskCache::Save("", Entry{1, "x", {}}));
    EXPECT_FALSE(FileSystem::Exists(Folder()));
    EXPECT_FALSE(DiskCache::Exists(""));
    EXPECT_EQ(DiskCache::Load<Entry>(""), std::nullopt);
}

TEST_F(DiskCacheTest, SavingAgainReplacesTheEntry) {
    // The first entry is the longer one, so bytes left over from an overwrite in place would show
    // up after the second.
    ASSERT_TRUE(DiskCache::Save("entry", Entry{1, "long text that is longer", {1, 2, 3}}));
    ASSERT_TRUE(DiskCache::Save("entry", Entry{2, "b", {}}));
    EXPECT_EQ(DiskCache::Load<Entry>("entry"), (Entry{2, "b", {}}));
}

TEST_F(DiskCacheTest, AMissingEntryLoadsAsNoneWithoutWarning) {
    EXPECT_EQ(DiskCache::Load<Entry>("missing"), std::nullopt);
    // A pointer type reports a missing entry as a null pointer, not as an empty optional.
    EXPECT_EQ(DiskCache::Load<std::shared_ptr<Entry>>("missing"), nullptr);
    EXPECT_TRUE(_log.Warnings().empty());
}

TEST_F(DiskCacheTest, BrokenJsonInAnEntryLoadsAsNoneWithTheDecodingWarning) {
    ASSERT_TRUE(DiskCache::Save("entry", Entry{}));
    const std::string broken = R"({"Id": 3, "Text": "cut off)";
    ASSERT_TRUE(FileSystem::WriteAllText(Folder() / "entry.dat", broken));
    EXPECT_EQ(DiskCache::Load<Entry>("entry"), std::nullopt);
    ASSERT_EQ(_log.Warnings().size(), 1u);
    const std::string warning = _log.Warnings()[0];
    EXPECT_TRUE(warning.starts_with("Error decoding JSON: ")) << warning;
    // A short broken text is quoted whole at the end of the warning; the huge one in the hostile
    // cases must be cut.
    EXPECT_TRUE(warning.ends_with(" " + broken)) << warning;
}

TEST_F(DiskCacheTest, AnEntryThatCannotBeReadLoadsAsNoneWithAWarning) {
    // A directory under the entry's file name makes reading fail without relying on permissions,
    // which root would bypass.
    fs::create_directories(Folder() / "folder.dat");
    EXPECT_EQ(DiskCache::Load<Entry>("folder"), std::nullopt);
    ASSERT_EQ(_log.Warnings().size(), 1u);
    EXPECT_NE(_log.Warnings()[0].find("\"folder\""), std::string::npos) << _log.Warnings()[0];
    EXPECT_FALSE(DiskCache::Exists("folder")) << "a folder is not an entry";
}

// One bad file: make creates it at the given path, and its ASSERTs leave only the lambda, not the
// test.
struct HostileEntryCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
    const char* reason;  // expected in the one warning
};

TEST_F(DiskCacheTest, HostileEntriesLoadAsNoneWithOneShortWarning) {
    const HostileEntryCase cases[] = {
        {"100 000 levels deep",
         [](const fs::path& file) {
             // The brackets balance, so the text is well formed and depth alone is the ground for
             // refusal.
             ASSERT_TRUE(FileSystem::WriteAllText(
                 file, "{\"Values\": " + std::string(100000, '[') + std::string(100000, ']') + "}"));
         },
         "nested deeper than"},
        {"above the size limit",
         [](const fs::path& file) {
             // Sparse: the size is what counts, and it is refused before a byte is read.
             std::ofstream(file) << "{";
             // One byte past the limit is the smallest size that has to be refused.
             fs::resize_file(file, DiskCache::MAX_ENTRY_BYTES + 1);
         },
         "larger than the limit"},
        {"a named pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "it is a named pipe"},
        {"not UTF-8",
         [](const fs::path& file) { ASSERT_TRUE(FileSystem::WriteAllText(file, "{\"Text\": \"\xff\"}")); },
         "malformed JSON"},
        {"a huge broken text",
         [](const fs::path& file) {
             // 4 << 20 is 4194304 characters in a string that is never closed, which checks that
             // the warning does not repeat the whole text.
             ASSERT_TRUE(FileSystem::WriteAllText(file, "{\"Text\": \"" + std::string(4 << 20, 't')));
         },
         "malformed JSON"},
    };
    for (const HostileEntryCase& c : cases) {
        // Saving and then removing the entry leaves an existing folder with a free path for make.
        ASSERT_TRUE(DiskCache::Save("entry", Entry{}));
        fs::remove(Folder() / "entry.dat");
        // Cleared in each round, so the count of one warning belongs to the current case.
        _log.Clear();
        c.make(Folder() / "entry.dat");
        EXPECT_EQ(DiskCache::Load<Entry>("entry"), std::nullopt) << c.name;
        ASSERT_EQ(_log.Warnings().size(), 1u) << c.name;
        EXPECT_NE(_log.Warnings()[0].find(c.reason), std::string::npos)
            << c.name << ": " << _log.Warnings()[0].substr(0, 500);
        EXPECT_LT(_log.Warnings()[0].size(), 1000u) << c.name;
        fs::remove(Folder() / "entry.dat");
    }
}

// An expiration of 0 means the entry does not expire: the year-old case still exists.
struct AgeCase {
    int ageSeconds;
    int expirationSeconds;
    bool exists;
};

class DiskCacheExpiryTest : public DiskCacheTest, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(DiskCacheExpiryTest, AnEntryExistsWhileYoungerThanItsExpiration) {
    const AgeCase& c = GetParam();
    ASSERT_TRUE(DiskCache::Save("aged", Entry{}));
    // Has to follow the save, which would otherwise give the file a fresh time.
    SetAge(Folder() / "aged.dat", c.ageSeconds);
    EXPECT_EQ(DiskCache::Exists("aged", c.expirationSeconds), c.exists)
        << "age " << c.ageSeconds << " s, expiration " << c.expirationSeconds << " s";
}

// 59 against 60 leaves about a second for the time that passes between setting the age and
// checking it.
INSTANTIATE_TEST_SUITE_P(Ages, DiskCacheExpiryTest,
                         ::testing::Values(AgeCase{61, 60, false}, AgeCase{59, 60, true},
                                           AgeCase{0, 60, true}, AgeCase{365 * 24 * 3600, 0, true},
                                           AgeCase{3601, 3600, false}));

TEST_F(DiskCacheTest, AMissingEntryDoesNotExistAtAnyExpiration) {
    EXPECT_FALSE(DiskCache::Exists("missing", 0));
    EXPECT_FALSE(DiskCache::Exists("missing", 60));
}

TEST_F(DiskCacheTest, DeleteRemovesOneEntryAndAcceptsAMissingOne) {
    ASSERT_TRUE(DiskCache::Save("a", Entry{1, "", {}}));
    ASSERT_TRUE(DiskCache::Save("b", Entry{2, "", {}}));
    EXPECT_TRUE(DiskCache::Delete("a"));
    EXPECT_FALSE(DiskCache::Exists("a"));
    EXPECT_EQ(DiskCache::Load<Entry>("b"), (Entry{2, "", {}}));
    // Deleting what is already gone counts as success.
    EXPECT_TRUE(DiskCache::Delete("a"));
}

TEST_F(DiskCacheTest, NamesWithSlashesAreEntriesInSubFolders) {
    ASSERT_TRUE(DiskCache::Save("users/profile", Entry{5, "p", {}}));
    EXPECT_TRUE(FileSystem::IsFile(Folder() / "users" / "profile.dat"));
    EXPECT_EQ(DiskCache::Load<Entry>("users/profile"), (Entry{5, "p", {}}));
    EXPECT_TRUE(DiskCache::Delete("users/profile"));
    EXPECT_FALSE(DiskCache::Exists("users/profile"));
}

// Every name here would reach a file outside the cache folder, or a different
// file on another system; each operation refuses it before touching the disk.
class DiskCacheRefusedNameTest : public DiskCacheTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DiskCacheRefusedNameTest, IsRefusedByEveryOperationAndNothingIsWritten) {
    const std::string& name = GetParam();
    ASSERT_TRUE(DiskCache::Save("kept", Entry{1, "", {}}));
    // Lists from the temporary root, one level above the data folder, so a file that escapes
    // beside the data folder is noticed too.
    const std::vector<fs::path> before = FileSystem::ListFilesRecursive(_root.Path());

    // A try block instead of EXPECT_THROW, so that the message can be checked as well.
    try {
        (void)DiskCache::Save(name, Entry{666, "escaped", {}});
        FAIL() << "saved";
    } catch (const Engine::ArgumentError& error) {
        EXPECT_NE(std::string(error.what()).find("refused"), std::string::npos) << error.what();
    }
    EXPECT_THROW((void)DiskCache::Load<Entry>(name), Engine::ArgumentError);
    EXPECT_THROW((void)DiskCache::Exists(name, 0), Engine::ArgumentError);
    EXPECT_THROW((void)DiskCache::Delete(name), Engine::ArgumentError);

    EXPECT_EQ(FileSystem::ListFilesRecursive(_root.Path()), before);
    EXPECT_TRUE(DiskCache::Exists("kept"));
}

// The last two names carry an embedded NUL, so their lengths are given explicitly. Built from a
// plain literal, they would stop at the NUL and become "a" and "kept", both acceptable names.
INSTANTIATE_TEST_SUITE_P(Names, DiskCacheRefusedNameTest,
                         ::testing::Values("/tmp/escaped", "../escaped", "..", "a/../../escaped", "a/..",
                                           "./a", ".", "a//b", "a/", "a\\..\\b",
                                           std::string("a\0/../../b", 10), std::string("kept\0", 5)));

TEST_F(DiskCacheTest, ASubFolderLinkedOutsideTheCacheIsNeverWrittenThroughOrDeletedThrough) {
    const fs::path outside = _root / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "victim.dat") << "keep me";
    // Makes the cache folder, which must exist before a link can be placed in it.
    ASSERT_TRUE(DiskCache::Save("first", Entry{}));
    fs::create_directory_symlink(outside, Folder() / "link");

    // The name itself is well formed, so this is refused through the result and not by an
    // exception; only resolving the link shows where it leads.
    Engine::Result<void> saved = DiskCache::Save("link/victim", Entry{1, "overwritten", {}});
    EXPECT_FALSE(saved);
    EXPECT_NE(saved.Error().find("outside"), std::string::npos) << saved.Error();
    EXPECT_FALSE(DiskCache::Save("link/sub/new", Entry{}));
    EXPECT_FALSE(DiskCache::Delete("link/victim"));

    EXPECT_EQ(FileText(outside / "victim.dat"), "keep me");
    EXPECT_EQ(FileSystem::ListFilesRecursive(outside), std::vector<fs::path>{outside / "victim.dat"});
    // The refusal has to come before any subfolder is created through the link.
    EXPECT_FALSE(FileSystem::Exists(outside / "sub"));
}

TEST_F(DiskCacheTest, AValueThatCannotBeEncodedKeepsTheEarlierEntry) {
    ASSERT_TRUE(DiskCache::Save("entry", Entry{1, "good", {}}));
    const std::string before = FileText(Folder() / "entry.dat");
    _log.Clear();

    // \xc3 opens a two-byte UTF-8 sequence that is never completed, so the text has no valid JSON
    // encoding.
    Engine::Result<void> saved = DiskCache::Save("entry", Entry{2, "bad \xc3", {}});
    EXPECT_FALSE(saved);
    EXPECT_EQ(FileText(Folder() / "entry.dat"), before);
    EXPECT_EQ(DiskCache::Load<Entry>("entry"), (Entry{1, "good", {}}));
    ASSERT_EQ(_log.Warnings().size(), 1u);
    EXPECT_TRUE(_log.Warnings()[0].starts_with("Error encoding JSON: ")) << _log.Warnings()[0];
    EXPECT_TRUE(Containing(_log.Texts(Engine::LogKind::Log), "Disk Cached").empty());
}

TEST_F(DiskCacheTest, FileSystemFailuresReachTheCaller) {
    fs::create_directories(DataFolder());
    // A regular file occupies the folder's path, so the folder cannot be created.
    std::ofstream(Folder()) << "a file where the folder should be";
    Engine::Result<void> saved = DiskCache::Save("entry", Entry{});
    EXPECT_FALSE(saved);
    EXPECT_FALSE(saved.Error().empty());
}

TEST_F(DiskCacheTest, TemporariesLeftByAKilledRunAreRemovedByTheFirstSave) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit leaves at once, without running the exit handlers and buffer flushes copied from the
    // test process.
    if (child == 0) ::_exit(0);
    // Once the child has been waited for, its id belongs to no running process, which makes the
    // files below look like a dead run's.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    fs::create_directories(Folder() / "sub");
    std::ofstream(Folder() / ("old.dat.tmp." + dead + ".0")) << "{\"Id\":";
    std::ofstream(Folder() / "sub" / ("deep.dat.tmp." + dead + ".3")) << "{";

    // This must be the first save since the fixture's reset, as that is the one that clears
    // leftovers, including those in subfolders.
    ASSERT_TRUE(DiskCache::Save("new", Entry{}));
    EXPECT_EQ(FileSystem::ListFilesRecursive(Folder()), std::vector<fs::path>{Folder() / "new.dat"});
}

}  // namespace
}  // namespace DataTests
