/*
 * Checks the layers a preference passes through: the proxy's cache for each value type, the store
 * behind it, and the file that a save writes. The tests tell them apart by changing Store() behind
 * the proxy's back, by loading the file separately through OnDisk, and by calling Restart to read
 * as a later run would. Reading a missing key stores its default, so even a getter can leave
 * something to save, and the order of reads and checks matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DataTestSupport.h"
#include "engine/platform/PreferencesStore.h"
#include "framework/data/PlayerPrefsProxy.h"

namespace Framework::Data {
namespace {

using Engine::PreferencesStore;

class PlayerPrefsProxyTest : public DataTests::PersistenceTest {
protected:
    // The file as the next run would load it, without saving what is pending.
    PreferencesStore OnDisk() const { return PreferencesStore(DataFolder() / PreferencesStore::FILE_NAME); }
};

// One case per value type: reading a missing key, then the same key with another default.
struct FirstReadCase {
    std::string name;
    // Returns the value as text so that one case type serves all three kinds. The flag picks one
    // of two different defaults, which lets the second read tell a kept value from a fresh
    // default.
    std::function<std::string(const char* key, bool firstDefault)> read;
    PreferencesStore::Kind kind;
    std::string firstValue;
};

class PlayerPrefsProxyFirstReadTest : public PlayerPrefsProxyTest,
                                      public ::testing::WithParamInterface<FirstReadCase> {};

// For the int case the first read offers 1 and stores it. After the restart the read offers 2 and
// must still give "1".
TEST_P(PlayerPrefsProxyFirstReadTest, AMissingKeyIsStoredWithTheDefaultAndKeepsItInLaterRuns) {
    const FirstReadCase& c = GetParam();
    const char* key = "first-read";
    EXPECT_EQ(c.read(key, true), c.firstValue);
    EXPECT_EQ(Store().KindOf(key), c.kind);
    // Stored like a set: pending in the store (the frame loop saves it), not yet on disk.
    EXPECT_TRUE(Store().IsDirty());
    EXPECT_FALSE(OnDisk().HasKey(key));

    Restart();
    EXPECT_EQ(c.read(key, false), c.firstValue) << "the first default did not persist";
}

INSTANTIATE_TEST_SUITE_P(
    Types, PlayerPrefsProxyFirstReadTest,
    ::testing::Values(FirstReadCase{"Int",
                                    [](const char* key, bool first) {
                                        return std::to_string(PlayerPrefsProxy::GetInt(key, first ? 1 : 2));
                                    },
                                    PreferencesStore::Kind::Int, "1"},
                      FirstReadCase{"Float",
                                    [](const char* key, bool first) {
                                        // The text form has six decimals, "0.250000", so the
                                        // expected value is built with the same call and not typed
                                        // by hand.
                                        return std::to_string(
                                            PlayerPrefsProxy::GetFloat(key, first ? 0.25f : 0.5f));
                                    },
                                    PreferencesStore::Kind::Float, std::to_string(0.25f)},
                      FirstReadCase{"String",
                                    [](const char* key, bool first) {
                                        return PlayerPrefsProxy::GetString(
                                            key, first ? "2f1c0a9e-guid" : "other-guid");
                                    },
                                    PreferencesStore::Kind::String, "2f1c0a9e-guid"}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlayerPrefsProxyTest, SoundsOnAFreshInstallationReadsOneAndIsStoredAsOne) {
    EXPECT_EQ(PlayerPrefsProxy::GetInt(PreferenceKeys::SOUNDS, 1), 1);
    // Spelled out here instead of using the constant: a constant whose text changed would no
    // longer find values saved by earlier runs, and this check would fail.
    ASSERT_TRUE(Store().HasKey("Sounds"));
    EXPECT_EQ(Store().GetInt("Sounds", -1), 1);
}

TEST_F(PlayerPrefsProxyTest, ASetValueIsReadBackFromTheCacheWithoutReadingTheStore) {
    // The setter returns the value it kept, and the next check shows that the store has it at
    // once, without a save.
    EXPECT_EQ(PlayerPrefsProxy::SetInt(PreferenceKeys::TIMES_LOADED, 5), 5);
    EXPECT_EQ(Store().GetInt("TIMES_LOADED"), 5);
    // Changed behind the proxy's back: the cached value still wins.
    Store().SetInt("TIMES_LOADED", 99);
    EXPECT_EQ(PlayerPrefsProxy::GetInt(PreferenceKeys::TIMES_LOADED, 0), 5);

    EXPECT_EQ(PlayerPrefsProxy::SetFloat("volume", 0.75f), 0.75f);
    Store().SetFloat("volume", 0.1f);
    EXPECT_EQ(PlayerPrefsProxy::GetFloat("volume", 0), 0.75f);

    // Written through the constant and changed through the literal, so the test also ties the
    // constant to the text "language".
    EXPECT_EQ(PlayerPrefsProxy::SetString(PreferenceKeys::LANGUAGE, "es"), "es");
    Store().SetString("language", "en");
    EXPECT_EQ(PlayerPrefsProxy::GetString(PreferenceKeys::LANGUAGE, "fr"), "es");
}

TEST_F(PlayerPrefsProxyTest, AStoredValueIsReadOnceThenServedFromMemory) {
    Store().SetInt("LobbyWorldsPage", 3);
    EXPECT_EQ(PlayerPrefsProxy::GetInt(PreferenceKeys::LOBBY_WORLDS_PAGE, 0), 3);
    // The proxy has set nothing here, so the 3 it gives next can come only from the read above. A
    // change made directly in the store stays unseen by the proxy once a key has been read.
    Store().SetInt("LobbyWorldsPage", 4);
    EXPECT_EQ(PlayerPrefsProxy::GetInt(PreferenceKeys::LOBBY_WORLDS_PAGE, 0), 3);
}

TEST_F(PlayerPrefsProxyTest, EachTypeHasItsOwnCacheAndAnotherKindReadsAsTheDefault) {
    PlayerPrefsProxy::SetString("mixed", "text");
    // The store holds the key (as a string), so the int read does not overwrite it.
    EXPECT_EQ(PlayerPrefsProxy::GetInt("mixed", 7), 7);
    EXPECT_EQ(Store().KindOf("mixed"), PreferencesStore::Kind::String);
    EXPECT_EQ(PlayerPrefsProxy::GetString("mixed", ""), "text");
    // The int read was cached as 7 for this run; the string cache is separate.
    PlayerPrefsProxy::SetString("mixed", "again");
    // Setting the string leaves the int cache alone. The 7 comes from the earlier read, and the
    // new default of 8 is not used.
    EXPECT_EQ(PlayerPrefsProxy::GetInt("mixed", 8), 7);
    EXPECT_EQ(PlayerPrefsProxy::GetString("mixed", ""), "again");
}

TEST_F(PlayerPrefsProxyTest, SettingDoesNotSaveButSaveDoes) {
    PlayerPrefsProxy::SetInt(PreferenceKeys::SESSION_NUM, 2);
    PlayerPrefsProxy::SetString(PreferenceKeys::ANALYTICS_UID, "id");
    EXPECT_FALSE(OnDisk().HasKey("session_num"));
    EXPECT_TRUE(PlayerPrefsProxy::Save());
    // Loaded once after the save, so both values are checked against the same state of the file.
    PreferencesStore disk = OnDisk();
    EXPECT_EQ(disk.GetInt("session_num"), 2);
    EXPECT_EQ(disk.GetString("AnalyticsUID"), "id");
}

TEST_F(PlayerPrefsProxyTest, DeleteKeyForgetsEveryCachedTypeAndSavesTheStore) {
    PlayerPrefsProxy::SetInt("Music", 0);
    // The store holds an int under this key, so the default is returned and the int stays as it
    // is.
    EXPECT_EQ(PlayerPrefsProxy::GetString("Music", "s"), "s");  // cached as a string too (the default)
    PlayerPrefsProxy::SetInt(PreferenceKeys::TIMES_RATED, 1);
    ASSERT_TRUE(PlayerPrefsProxy::Save());

    PlayerPrefsProxy::DeleteKey(PreferenceKeys::MUSIC);
    EXPECT_FALSE(Store().HasKey("Music"));
    EXPECT_FALSE(OnDisk().HasKey("Music")) << "DeleteKey did not save";
    // A key that was not deleted keeps its value, so the save writes the remaining preferences and
    // not an empty file.
    EXPECT_EQ(OnDisk().GetInt("TIMES_RATED"), 1);

    // The deleted value was 0 and the default is 1, so a leftover in either the cache or the store
    // would show.
    EXPECT_EQ(PlayerPrefsProxy::GetInt("Music", 1), 1);
    EXPECT_EQ(PlayerPrefsProxy::GetString("Music", "t"), "t") << "the string cache kept the deleted key";
}

TEST_F(PlayerPrefsProxyTest, DeleteAllEmptiesCachesAndStoreAndSaves) {
    PlayerPrefsProxy::SetInt(PreferenceKeys::TIMES_DECLINED_RATE_US, 2);
    PlayerPrefsProxy::SetFloat("f", 1.5f);
    PlayerPrefsProxy::SetString("s", "x");
    ASSERT_TRUE(PlayerPrefsProxy::Save());

    PlayerPrefsProxy::DeleteAll();
    // Counted before the reads below, because each of those stores its default again and the store
    // would no longer be empty.
    EXPECT_EQ(Store().Count(), 0u);
    EXPECT_EQ(OnDisk().Count(), 0u) << "DeleteAll did not save";
    // Each default differs from the value set earlier, 0 against 2 here, so a cache that was not
    // emptied gives itself away.
    EXPECT_EQ(PlayerPrefsProxy::GetInt(PreferenceKeys::TIMES_DECLINED_RATE_US, 0), 0);
    EXPECT_EQ(PlayerPrefsProxy::GetFloat("f", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefsProxy::GetString("s", "y"), "y");
}

TEST_F(PlayerPrefsProxyTest, TextThatIsNotUtf8IsCachedAsTheStoreKeepsIt) {
    // The literal is split because a hex escape takes every hex digit that follows: written as
    // one, the b would become part of the escape.
    const std::string kept = PlayerPrefsProxy::SetString("broken",
                                                         "a\xff"
                                                         "b");
    // The setter returns the text in the form the store holds. Caching the caller's bytes instead
    // could make this run read something other than the next one.
    EXPECT_EQ(kept, Store().GetString("broken"));
    EXPECT_EQ(PlayerPrefsProxy::GetString("broken", ""), kept);
    Restart();
    EXPECT_EQ(PlayerPrefsProxy::GetString("broken", ""), kept) << "this run and the next disagree";
}

TEST(PreferenceKeysTest, NotificationIdentifierIsThePrefixAndTheKey) {
    // The underscore before the key is part of the result, and the key itself is added unchanged.
    EXPECT_EQ(PreferenceKeys::NotificationIdentifier("daily"), "NOTIFICATION_IDENTIFIER_daily");
}

}  // namespace
}  // namespace Framework::Data
