/*
 * Checks a bundle cache on disk that keeps the current version of each bundle under its name and
 * content hash. The tests store bytes, look them up by both keys and count the files left in the
 * folder. They also damage a file, offer names that must be refused and kill a writing process to
 * see that what can be read is still whole.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "BundleTestSupport.h"
#include "engine/bundles/BundleCache.h"
#include "engine/platform/DataPaths.h"

namespace Engine {
namespace {

using BundleTest::Bytes;

class BundleCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name give each test its own folder. It is only cleared
        // here, not created, so a test starts with no folder at all.
        _root = std::filesystem::temp_directory_path() /
                ("bundle-cache-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_root);
    }
    void TearDown() override {
        std::filesystem::remove_all(_root);
        // One test changes the persistent data path, which holds for the whole process.
        DataPaths::Reset();
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        // A cache that has stored nothing may not have made its folder, and iterating over a
        // missing folder would throw.
        if (!std::filesystem::exists(_root)) return names;
        for (const auto& item : std::filesystem::directory_iterator(_root)) {
            names.push_back(item.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::filesystem::path _root;
};

TEST_F(BundleCacheTest, LivesBelowTheCacheFolderByDefault) {
    DataPaths::SetPersistentDataPath(_root);
    EXPECT_EQ(BundleCache().Folder(), DataPaths::CachePath() / "bundles");
}

TEST_F(BundleCacheTest, AStoredVersionIsFoundOnlyUnderItsNameAndHash) {
    BundleCache cache(_root);
    std::vector<uint8_t> bytes = Bytes("gallery v1");
    Hash128 hash = Hash128::Of(bytes);
    ASSERT_TRUE(cache.Store("Samples/Gallery", hash, bytes));

    EXPECT_EQ(cache.Find("samples/gallery", hash), bytes);
    EXPECT_TRUE(cache.Contains("SAMPLES/GALLERY", hash));
    EXPECT_FALSE(cache.Find("samples/gallery", Hash128::Of(Bytes("other"))));
    // The start of a stored name is not a match.
    EXPECT_FALSE(cache.Find("samples", hash));
    // A default hash stands for no version, so it finds nothing even under a stored name.
    EXPECT_FALSE(cache.Find("samples/gallery", Hash128()));
    // A second cache over the same folder (the next start) finds it too.
    EXPECT_EQ(BundleCache(_root).Find("samples/gallery", hash), bytes);
}

TEST_F(BundleCacheTest, ANewHashReplacesTheOldVersionOfThatNameOnly) {
    BundleCache cache(_root);
    std::vector<uint8_t> first = Bytes("v1"), second = Bytes("v2"), other = Bytes("other");
    ASSERT_TRUE(cache.Store("samples/gallery", Hash128::Of(first), first));
    // This name begins with the other one, so replacing or removing samples/gallery must compare
    // whole names to leave it alone.
    ASSERT_TRUE(cache.Store("samples/gallery.en", Hash128::Of(other), other));
    ASSERT_TRUE(cache.Store("samples/gallery", Hash128::Of(second), second));

    EXPECT_EQ(cache.StoredHashes("samples/gallery"), (std::vector<Hash128>{Hash128::Of(second)}));
    EXPECT_FALSE(cache.Find("samples/gallery", Hash128::Of(first)));
    EXPECT_EQ(cache.Find("samples/gallery.en", Hash128::Of(other)), other);
    EXPECT_EQ(Files().size(), 2u);

    ASSERT_TRUE(cache.Remove("samples/gallery"));
    EXPECT_TRUE(cache.StoredHashes("samples/gallery").empty());
    EXPECT_EQ(Files().size(), 1u);
}

TEST_F(BundleCacheTest, ADamagedFileIsAMissAndIsRemoved) {
    BundleCache cache(_root);
    std::vector<uint8_t> bytes = Bytes("gallery v1");
    Hash128 hash = Hash128::Of(bytes);
    ASSERT_TRUE(cache.Store("gallery", hash, bytes));
    ASSERT_EQ(Files().size(), 1u);
    std::vector<uint8_t> damaged = bytes;
    // One flipped bit turns the first letter from g into f and keeps the length, so only a check
    // of the content can notice it.
    damaged[0] ^= 1;
    ASSERT_TRUE(FileSystem::WriteAllBytes(_root / Files()[0], damaged));

    EXPECT_FALSE(cache.Find("gallery", hash));
    EXPECT_TRUE(Files().empty());
}

TEST_F(BundleCacheTest, UnsafeNamesAndMissingHashesAreRefused) {
    BundleCache cache(_root);
    std::vector<uint8_t> bytes = Bytes("x");
    Hash128 hash = Hash128::Of(bytes);
    // The length given for the string with a zero byte keeps all three characters; without it the
    // name would end after the first one.
    for (const std::string& name :
         std::vector<std::string>{"../escape", "/abs", "a\\b", std::string("a\0b", 3), "", "a+b", "a@b"}) {
        EXPECT_FALSE(cache.Store(name, hash, bytes)) << name;
        EXPECT_FALSE(cache.Find(name, hash)) << name;
    }
    EXPECT_FALSE(cache.Store("fine", Hash128(), bytes));
    // A refused name or hash must not leave a file behind.
    EXPECT_TRUE(Files().empty());
}

// A writer killed at any moment leaves either version readable, never a wrong one.
TEST_F(BundleCacheTest, AKillWhileStoringLeavesAReadableCache) {
    std::vector<uint8_t> small = Bytes("first version");
    // 4 MiB, so that a write takes long enough for the kill to have a good chance of landing
    // inside it.
    std::vector<uint8_t> large(4 << 20, 0x5A);
    Hash128 smallHash = Hash128::Of(small), largeHash = Hash128::Of(large);
    ASSERT_TRUE(BundleCache(_root).Store("gallery", smallHash, small));

    for (int round = 0; round < 3; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this loop, so it cannot run on into the rest of the test; the
        // kill is its only end. Alternating the versions makes each store replace a different one.
        if (child == 0) {
            BundleCache cache(_root);
            for (int i = 0;; ++i) {
                if (i % 2 == 0) {
                    (void)cache.Store("gallery", largeHash, large);  // killed mid-write on purpose
                } else {
                    (void)cache.Store("gallery", smallHash, small);
                }
            }
        }
        // Waits of 15, 25 and 35 ms let the kill fall at different points of the writing.
        std::this_thread::sleep_for(std::chrono::milliseconds(15 + 10 * round));
        ::kill(child, SIGKILL);
        // Waits until the child is really gone, so nothing writes to the folder while it is read.
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);

        BundleCache cache(_root);
        std::vector<Hash128> stored = cache.StoredHashes("gallery");
        ASSERT_FALSE(stored.empty()) << "round " << round;
        // A kill between writing the new version and removing the old one can leave both, so each
        // listed hash must be readable and give one of the two contents.
        for (const Hash128& hash : stored) {
            std::optional<std::vector<uint8_t>> bytes = cache.Find("gallery", hash);
            ASSERT_TRUE(bytes) << "round " << round;
            EXPECT_TRUE(*bytes == small || *bytes == large);
        }
        // Storing again afterwards leaves exactly one version.
        ASSERT_TRUE(cache.Store("gallery", smallHash, small));
        EXPECT_EQ(cache.StoredHashes("gallery"), (std::vector<Hash128>{smallHash}));
    }
}

}  // namespace
}  // namespace Engine
