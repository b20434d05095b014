#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <thread>

#include "LogRecorder.h"
#include "TempFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PreferencesStore.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

// Enough keys that a save takes several write calls, so kills land mid-write.
constexpr int KEY_COUNT = 300;
constexpr int ROUNDS = 12;

std::string TextFor(int generation) {
    return "generation " + std::to_string(generation);
}

std::string FileContentFor(int generation) {
    std::string content = std::to_string(generation) + "\n";
    while (content.size() < 20000) content += TextFor(generation) + ";";
    return content;
}

// Runs in the forked child until it is killed: each generation sets every
// preference, saves, rewrites the side file and only then reports the
// generation, so everything reported is on disk.
[[noreturn]] void RunWriter(const fs::path& preferences, const fs::path& sideFile, int reportFd) {
    PreferencesStore store(preferences);
    for (int generation = store.GetInt("generation", 0) + 1; generation < 1000000; ++generation) {
        store.SetInt("generation", generation);
        store.SetString("text", TextFor(generation));
        store.SetFloat("half", static_cast<float>(generation) * 0.5f);
        for (int key = 0; key < KEY_COUNT; ++key)
            store.SetInt("key" + std::to_string(key), generation * 1000 + key);
        int32_t report = generation;
        if (!store.Save() || !FileSystem::WriteAllText(sideFile, FileContentFor(generation))) report = -1;
        if (::write(reportFd, &report, sizeof report) != sizeof report || report < 0) ::_exit(2);
    }
    ::_exit(3);
}

class AtomicWriteKillTest : public ::testing::Test {
protected:
    fs::path Preferences() const { return _folder / PreferencesStore::FILE_NAME; }
    fs::path SideFile() const { return _folder / "cache.dat"; }

    // Reads one report; false at the end of the pipe. Fails the test rather
    // than hanging if the writer stops reporting.
    bool ReadReport(int fd, int32_t& report) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 30000) != 1) {
            ADD_FAILURE() << "the writer stopped reporting";
            return false;
        }
        ssize_t count = ::read(fd, &report, sizeof report);
        if (count == 0) return false;
        EXPECT_EQ(count, static_cast<ssize_t>(sizeof report));
        return count == sizeof report;
    }

    PlatformTests::TempFolder _folder;
};

TEST_F(AtomicWriteKillTest, AKilledWriterLeavesTheOldOrTheNewFileWithEverythingReported) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int lastReported = 0;

    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(pipeFds[0]);
            RunWriter(Preferences(), SideFile(), pipeFds[1]);
        }
        ::close(pipeFds[1]);

        // Let it complete a random number of generations, then kill it at a
        // random moment inside a later one.
        const int generationsBeforeKill = std::uniform_int_distribution<int>(1, 25)(random);
        int32_t report = 0;
        for (int i = 0; i < generationsBeforeKill && ReadReport(pipeFds[0], report); ++i) {
            ASSERT_GT(report, lastReported) << "the writer failed to save";
            lastReported = report;
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own";
        while (ReadReport(pipeFds[0], report)) {
            ASSERT_GT(report, lastReported);
            lastReported = report;
        }
        ::close(pipeFds[0]);

        PlatformTests::LogRecorder log;
        PreferencesStore store(Preferences());
        EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();
        const int generation = store.GetInt("generation", 0);
        // The generation being written when the kill came may or may not have landed.
        ASSERT_TRUE(generation == lastReported || generation == lastReported + 1)
            << generation << " after reported " << lastReported;
        EXPECT_EQ(store.Count(), static_cast<size_t>(KEY_COUNT + 3));
        EXPECT_EQ(store.GetString("text"), TextFor(generation));
        EXPECT_EQ(store.GetFloat("half"), static_cast<float>(generation) * 0.5f);
        for (int key = 0; key < KEY_COUNT; ++key) {
            ASSERT_EQ(store.GetInt("key" + std::to_string(key), -1), generation * 1000 + key) << key;
        }

        Result<std::string> side = FileSystem::ReadAllText(SideFile());
        ASSERT_TRUE(side.Ok()) << side.Error();
        int sideGeneration = -1;
        std::from_chars(side->data(), side->data() + side->size(), sideGeneration);
        EXPECT_TRUE(sideGeneration == lastReported || sideGeneration == lastReported + 1) << sideGeneration;
        EXPECT_LE(sideGeneration, generation);
        EXPECT_EQ(*side, FileContentFor(sideGeneration));

        // Whatever temporaries the kill left are recognised as stale and removed.
        FileSystem::RemoveStaleTemporaries(SideFile());
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_folder.Path()))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"cache.dat", "prefs.json"}));
    }
    EXPECT_GE(lastReported, ROUNDS);
}

}  // namespace
