// A writer process is killed (SIGKILL) at random moments while it sets
// preferences through the proxy and writes disk-cache entries; afterwards
// every file parses and everything it reported as saved is there.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DataTestSupport.h"
#include "engine/platform/FileSystem.h"

namespace DataTests {
namespace {

using Framework::Data::DiskCache;
using Framework::Data::PlayerPrefsProxy;

constexpr int KEY_COUNT = 60;
constexpr int ROUNDS = 10;
// Large enough that writing an entry takes several system calls.
constexpr int VALUE_COUNT = 4000;

struct Snapshot {
    ENGINE_RECORD(Snapshot, void)
    static void DescribeFields(Engine::Fields<Snapshot>& fields) {
        fields.Add<&Snapshot::Generation>("Generation")
            .Add<&Snapshot::Text>("Text")
            .Add<&Snapshot::Values>("Values");
    }
    // The three members all follow from the generation, so a loaded entry can be checked in full
    // from this number alone.
    int Generation = 0;
    std::string Text;
    std::vector<int> Values;
};

std::string TextFor(int generation) {
    return "generation " + std::to_string(generation);
}

Snapshot SnapshotFor(int generation) {
    Snapshot snapshot{generation, TextFor(generation), {}};
    snapshot.Values.reserve(VALUE_COUNT);
    // Neighbouring generations differ by 7 at each position: generation 2 starts at 14, generation
    // 3 at 21. An entry mixed from two of them therefore cannot match.
    for (int i = 0; i < VALUE_COUNT; ++i) snapshot.Values.push_back(generation * 7 + i);
    return snapshot;
}

std::string HistoryName(int generation) {
    return "history/" + std::to_string(generation);
}

// In the forked child until it is killed. A generation is reported only once
// the preferences are saved and both entries are written, so every reported
// generation is on disk.
[[noreturn]] void RunWriter(int reportFd) {
    Engine::Log::SetStderrEnabled(false);
    // Continues after the generation found in the preferences. If a kill let that one land without
    // its report, it is skipped here, and its history entry may never exist.
    for (int generation = PlayerPrefsProxy::GetInt("generation", 0) + 1;; ++generation) {
        PlayerPrefsProxy::SetInt("generation", generation);
        PlayerPrefsProxy::SetString("text", TextFor(generation));
        PlayerPrefsProxy::SetFloat("half", static_cast<float>(generation) * 0.5f);
        for (int key = 0; key < KEY_COUNT; ++key) {
            // With keys below 60, the values of two generations cannot overlap: generation 2 uses
            // 2000 to 2059, generation 3 starts at 3000.
            PlayerPrefsProxy::SetInt("key" + std::to_string(key), generation * 1000 + key);
        }
        const Snapshot snapshot = SnapshotFor(generation);
        // The order decides what a kill can leave behind: the preferences may be one generation
        // ahead of "state", and "state" one ahead of the history entry.
        bool saved = PlayerPrefsProxy::Save() && DiskCache::Save("state", snapshot).Ok() &&
                     DiskCache::Save(HistoryName(generation), snapshot).Ok();
        int32_t report = saved ? generation : -1;
        // A failed save is reported as -1 before the process ends, so the parent sees a failure
        // and not just a closed pipe. Four bytes go into a pipe in one piece, so a kill cannot
        // leave half a report.
        if (::write(reportFd, &report, sizeof report) != sizeof report || !saved) ::_exit(2);
    }
}

class PersistenceKillTest : public PersistenceTest {
protected:
    // One report, or false at the end of the pipe; fails rather than hangs.
    bool ReadReport(int fd, int32_t& report) {
        pollfd ready{fd, POLLIN, 0};
        // Waits up to 30 seconds. The end of the pipe also wakes poll, so a dead writer is noticed
        // at once.
        if (::poll(&ready, 1, 30000) != 1) {
            ADD_FAILURE() << "the writer stopped reporting";
            return false;
        }
        ssize_t count = ::read(fd, &report, sizeof report);
        if (count == 0) return false;
        EXPECT_EQ(count, static_cast<ssize_t>(sizeof report));
        return count == sizeof report;
    }

    void ExpectSnapshot(const std::string& name, int generation) {
        std::optional<Snapshot> loaded = DiskCache::Load<Snapshot>(name);
        ASSERT_TRUE(loaded.has_value()) << name;
        const Snapshot expected = SnapshotFor(generation);
        EXPECT_EQ(loaded->Generation, generation) << name;
        EXPECT_EQ(loaded->Text, expected.Text) << name;
        EXPECT_EQ(loaded->Values, expected.Values) << name;
    }
};

TEST_F(PersistenceKillTest, AKilledWriterLeavesParsableFilesWithEverythingItSaved) {
    // The seed is drawn anew each run and shown with any failure, so the same delays can be drawn
    // again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::set<int> reported;

    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(pipeFds[0]);
            // Does not return, so the child cannot run on into the parent's checks.
            RunWriter(pipeFds[1]);
        }
        ::close(pipeFds[1]);

        // At least one, so each round adds a generation to the reported set.
        const int generationsBeforeKill = std::uniform_int_distribution<int>(1, 12)(random);
        int32_t report = 0;
        for (int i = 0; i < generationsBeforeKill && ReadReport(pipeFds[0], report); ++i) {
            ASSERT_GT(report, 0) << "the writer failed to save";
            reported.insert(report);
        }
        // A random pause of up to 4 milliseconds lets the kill fall at different points of the
        // next generation's writes.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own";
        // Reports sent before the kill are still in the pipe. Without reading them, last would be
        // too old and the checks below would refuse a correct file.
        while (ReadReport(pipeFds[0], report)) {
            ASSERT_GT(report, 0);
            reported.insert(report);
        }
        ::close(pipeFds[0]);
        ASSERT_FALSE(reported.empty());
        const int last = *reported.rbegin();

        // Recording starts before the restart, so warnings given while the files are loaded count
        // too.
        LogRecorder log;
        Restart();
        // The generation being written at the kill may or may not have landed.
        const int generation = PlayerPrefsProxy::GetInt("generation", 0);
        // If 7 was reported last, the file may hold 7 or 8. The text, the float and all the keys
        // must then belong to that same generation, which shows that a save lands whole or not at
        // all.
        ASSERT_TRUE(generation == last || generation == last + 1) << generation << " after reported " << last;
        EXPECT_EQ(PlayerPrefsProxy::GetString("text", ""), TextFor(generation));
        EXPECT_EQ(PlayerPrefsProxy::GetFloat("half", 0), static_cast<float>(generation) * 0.5f);
        for (int key = 0; key < KEY_COUNT; ++key) {
            ASSERT_EQ(PlayerPrefsProxy::GetInt("key" + std::to_string(key), -1), generation * 1000 + key)
                << key;
        }

        std::optional<Snapshot> state = DiskCache::Load<Snapshot>("state");
        ASSERT_TRUE(state.has_value());
        // Checked apart from the preferences, because the kill may fall between the two saves:
        // preferences at 8 and "state" at 7 is a valid outcome.
        ASSERT_TRUE(state->Generation == last || state->Generation == last + 1) << state->Generation;
        ExpectSnapshot("state", state->Generation);
        // The set grows over all rounds, so entries from earlier rounds must survive the later
        // kills as well.
        for (int saved : reported) ExpectSnapshot(HistoryName(saved), saved);
        // This entry may be missing, but if it exists it must be complete.
        if (DiskCache::Exists(HistoryName(last + 1))) ExpectSnapshot(HistoryName(last + 1), last + 1);

        EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();
    }
    // Each writer starts above the generations reported before it and reports at least once, so
    // ten rounds give ten or more different numbers.
    EXPECT_GE(reported.size(), static_cast<size_t>(ROUNDS));
}

}  // namespace
}  // namespace DataTests
