/*
 * Checks that preferences keep their value and kind in memory, across a save and after reopening,
 * and that files which cannot be read are neither lost nor overwritten. The tests open a store on
 * a file in a temporary folder, change it, and then look at the JSON on disk, at a second store on
 * the same path or at the recorded log lines. Inner scopes matter throughout: a store with unsaved
 * changes writes them when it is destroyed, so a block's end decides what the next reader finds.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <variant>

#include "LogRecorder.h"
#include "TempFolder.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/PreferencesStore.h"

namespace {

using namespace Engine;
using Kind = PreferencesStore::Kind;

// Gives each test an empty folder and a log recorder that already listens before a store is
// opened, so warnings raised while the store loads are counted too.
class PreferencesStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return _folder / PreferencesStore::FILE_NAME; }

    // Writes the bytes as given, past the store, and closes the stream before returning. Call it
    // before opening a store that should see the text.
    void WriteRaw(const std::string& text) { std::ofstream(File(), std::ios::binary) << text; }

    // Reads the disk and not the store, so it shows only what was saved. Parsing throws on
    // malformed JSON, which fails the test.
    nlohmann::json ReadJson() const { return nlohmann::json::parse(*FileSystem::ReadAllText(File())); }

    PlatformTests::TempFolder _folder;
    PlatformTests::LogRecorder _log;
};

using StoredValue = std::variant<int, float, std::string>;

// One key and value to store and read back. The name becomes part of the test's name, so it must
// be unique and made of letters, digits or underscores.
struct RoundTripCase {
    const char* name;
    std::string key;
    StoredValue value;
};

// get_if gives null for the kinds the variant does not hold, so exactly one of the three setters
// runs.
void Store(PreferencesStore& store, const std::string& key, const StoredValue& value) {
    if (auto* number = std::get_if<int>(&value)) store.SetInt(key, *number);
    if (auto* real = std::get_if<float>(&value)) store.SetFloat(key, *real);
    if (auto* text = std::get_if<std::string>(&value)) store.SetString(key, *text);
}

// Reads the value back under its own kind and checks that the other kinds see
// only their defaults, so a value can neither change kind nor leak into another.
void ExpectStored(const PreferencesStore& store, const RoundTripCase& test) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(store.HasKey(test.key));
    if (auto* number = std::get_if<int>(&test.value)) {
        EXPECT_EQ(store.KindOf(test.key), Kind::Int);
        // The fallbacks differ from the values in the cases, so getting the expected value shows
        // that it was found and not defaulted.
        EXPECT_EQ(store.GetInt(test.key, 12345), *number);
        EXPECT_EQ(store.GetFloat(test.key, 7.5f), 7.5f);
        EXPECT_EQ(store.GetString(test.key, "fallback"), "fallback");
    } else if (auto* real = std::get_if<float>(&test.value)) {
        EXPECT_EQ(store.KindOf(test.key), Kind::Float);
        // Compares bits because NaN is not equal to itself, and because -0.0f == 0.0f would hide a
        // lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat(test.key, 7.5f)), std::bit_cast<uint32_t>(*real));
        EXPECT_EQ(store.GetInt(test.key, 12345), 12345);
        EXPECT_EQ(store.GetString(test.key, "fallback"), "fallback");
    } else {
        EXPECT_EQ(store.KindOf(test.key), Kind::String);
        EXPECT_EQ(store.GetString(test.key, "fallback"), std::get<std::string>(test.value));
        EXPECT_EQ(store.GetInt(test.key, 12345), 12345);
        EXPECT_EQ(store.GetFloat(test.key, 7.5f), 7.5f);
    }
}

// Joins the folder and log of the base fixture with a RoundTripCase parameter.
class PreferencesRoundTripTest : public PreferencesStoreTest,
                                 public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(PreferencesRoundTripTest, ValueReadsBackWithItsKindBeforeAndAfterReopening) {
    const RoundTripCase& test = GetParam();
    {
        // The scope closes this store before the file is opened again. Save is asserted inside it,
        // so the data does not depend on the save made on destruction.
        PreferencesStore store(File());
        Store(store, test.key, test.value);
        ExpectStored(store, test);
        ASSERT_TRUE(store.Save());
    }
    PreferencesStore reopened(File());
    // One key was set, so a second entry here would mean that saving had added something of its
    // own.
    EXPECT_EQ(reopened.Count(), 1u);
    ExpectStored(reopened, test);
    EXPECT_TRUE(_log.Warnings().empty());
}

// The cases sit where a kind or value is easily lost in JSON: the ends of the int range, a whole
// float that could read back as an int, digits that must stay text, and characters that need
// escaping in values and keys. NaN and the infinities have no JSON number at all. The lambda at
// the end names each test after its case instead of its index.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, PreferencesRoundTripTest,
    ::testing::Values(
        RoundTripCase{"IntZero", "Sounds", 0}, RoundTripCase{"IntNegative", "page", -1},
        RoundTripCase{"IntMax", "max", std::numeric_limits<int>::max()},
        RoundTripCase{"IntMin", "min", std::numeric_limits<int>::min()},
        RoundTripCase{"FloatQuarter", "volume", 0.25f}, RoundTripCase{"FloatTenth", "tenth", 0.1f},
        RoundTripCase{"FloatWholeStaysFloat", "whole", 1.0f}, RoundTripCase{"FloatNegativeZero", "nz", -0.0f},
        RoundTripCase{"FloatSmallest", "tiny", std::numeric_limits<float>::denorm_min()},
        RoundTripCase{"FloatLargest", "huge", std::numeric_limits<float>::max()},
        RoundTripCase{"FloatNaN", "nan", std::numeric_limits<float>::quiet_NaN()},
        RoundTripCase{"FloatInfinity", "inf", std::numeric_limits<float>::infinity()},
        RoundTripCase{"FloatMinusInfinity", "minf", -std::numeric_limits<float>::infinity()},
        RoundTripCase{"StringEmpty", "empty", std::string()},
        RoundTripCase{"StringCode", "language", std::string("es")},
        RoundTripCase{"StringOfDigitsStaysString", "digits", std::string("42")},
        RoundTripCase{"StringUnicode", "name", std::string("ni\xc3\xb1o \xe6\x97\xa5\xe6\x9c\xac")},
        RoundTripCase{"StringEscapes", "esc", std::string("a\"b\\c\n\t\x01")},
        RoundTripCase{"KeyUnusual", "NOTIFICATION_IDENTIFIER_\"x y\"\xc3\xa9", 7}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST_F(PreferencesStoreTest, MissingKeysReadAsTheDefault) {
    PreferencesStore store(File());
    EXPECT_FALSE(store.HasKey("Sounds"));
    EXPECT_EQ(store.GetInt("Sounds", 1), 1);
    EXPECT_EQ(store.GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("language", "en"), "en");
    EXPECT_FALSE(store.KindOf("Sounds").has_value());
    // Reading does not store: that is the caller's choice.
    EXPECT_FALSE(store.HasKey("Sounds"));
    EXPECT_FALSE(store.IsDirty());
}

// A key has one kind at a time: after the string is set, the int getter falls back to its default
// and the count stays at 1 instead of growing.
TEST_F(PreferencesStoreTest, SettingAKeyUnderAnotherKindReplacesValueAndKind) {
    PreferencesStore store(File());
    store.SetInt("x", 3);
    store.SetString("x", "three");
    EXPECT_EQ(store.KindOf("x"), Kind::String);
    EXPECT_EQ(store.GetInt("x", -1), -1);
    EXPECT_EQ(store.Count(), 1u);
}

TEST_F(PreferencesStoreTest, OnlyRealChangesMakeTheStoreDirty) {
    PreferencesStore store(File());
    store.SetInt("a", 1);
    store.SetFloat("b", 0.5f);
    store.SetString("c", "x");
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.IsDirty());

    // The same values again, and the deletion of a key that is not there, leave the contents as
    // saved, so there is nothing to write.
    store.SetInt("a", 1);
    store.SetFloat("b", 0.5f);
    store.SetString("c", "x");
    store.DeleteKey("missing");
    EXPECT_FALSE(store.IsDirty());

    // Only the sign changes, which still counts as a change; setting the same value again after
    // the save does not.
    store.SetFloat("b", -0.5f);
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Save());
    store.SetFloat("b", -0.5f);
    EXPECT_FALSE(store.IsDirty());
    store.DeleteKey("a");
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Save());
    // b and c are still stored, so clearing them is a change. The second DeleteAll below meets an
    // empty store and leaves it clean.
    store.DeleteAll();
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Save());
    store.DeleteAll();
    EXPECT_FALSE(store.IsDirty());
}

TEST_F(PreferencesStoreTest, DeletionsPersistAcrossReopening) {
    {
        PreferencesStore store(File());
        store.SetInt("keep", 1);
        store.SetInt("drop", 2);
        store.SetString("alsoDrop", "x");
        // Saving first puts all three keys on disk, so the second save has to take two of them out
        // again and not merely leave them unwritten.
        ASSERT_TRUE(store.Save());
        store.DeleteKey("drop");
        store.DeleteKey("alsoDrop");
        ASSERT_TRUE(store.Save());
    }
    {
        PreferencesStore store(File());
        EXPECT_EQ(store.Count(), 1u);
        EXPECT_EQ(store.GetInt("keep", 0), 1);
        EXPECT_FALSE(store.HasKey("drop"));
        store.DeleteAll();
        ASSERT_TRUE(store.Save());
    }
    PreferencesStore store(File());
    EXPECT_EQ(store.Count(), 0u);
    // An emptied store still leaves a JSON object in the file, which the next store can load.
    EXPECT_TRUE(ReadJson().is_object());
}

TEST_F(PreferencesStoreTest, FileHoldsValuesAsPlainJsonOfTheirKind) {
    PreferencesStore store(File());
    store.SetInt("Sounds", 1);
    store.SetFloat("volume", 0.1f);
    store.SetFloat("whole", 2.0f);
    store.SetString("language", "es");
    ASSERT_TRUE(store.Save());
    nlohmann::json document = ReadJson();
    // The JSON type is what tells the kinds apart on reopening, so an int must be written without
    // a fraction and a float with one.
    EXPECT_TRUE(document["Sounds"].is_number_integer());
    EXPECT_TRUE(document["volume"].is_number_float());
    // Written as the float's shortest decimal, not as the double nearest to it.
    EXPECT_EQ(document["volume"].get<double>(), 0.1);
    // 2.0f has to be written as 2.0, since a bare 2 would parse as an integer and come back as an
    // Int.
    EXPECT_TRUE(document["whole"].is_number_float());
    EXPECT_EQ(document["language"], "es");
}

TEST_F(PreferencesStoreTest, FlushIfDirtyWritesOnlyAfterAChange) {
    PreferencesStore store(File());
    // With nothing to write the flush succeeds and does not even create the file.
    EXPECT_TRUE(store.FlushIfDirty());
    EXPECT_FALSE(FileSystem::Exists(File()));

    store.SetInt("TIMES_LOADED", 1);
    EXPECT_TRUE(store.FlushIfDirty());
    EXPECT_EQ(ReadJson()["TIMES_LOADED"], 1);

    // Removed behind the store's back: a clean store must not write again.
    std::filesystem::remove(File());
    EXPECT_TRUE(store.FlushIfDirty());
    EXPECT_FALSE(FileSystem::Exists(File()));
    store.SetInt("TIMES_LOADED", 2);
    EXPECT_TRUE(store.FlushIfDirty());
    EXPECT_EQ(ReadJson()["TIMES_LOADED"], 2);
}

TEST_F(PreferencesStoreTest, DestroyingTheStoreSavesWhatWasNotSaved) {
    {
        // Save is not called here; the destructor at the end of the scope does the writing.
        PreferencesStore store(File());
        store.SetString("AnalyticsUID", "abc");
    }
    EXPECT_EQ(PreferencesStore(File()).GetString("AnalyticsUID"), "abc");
}

TEST_F(PreferencesStoreTest, AFailedSaveStaysDirtyAndWarnsOncePerSeries) {
    std::ofstream(_folder / "blocker") << "a file where the folder should be";
    // The parent of this path is a regular file, so the save cannot succeed, whatever the user's
    // permissions are.
    PreferencesStore store(_folder / "blocker" / PreferencesStore::FILE_NAME);
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.IsDirty());
    // The store is still dirty, so each flush tries again and reports failure, yet the three
    // failed attempts add up to one warning.
    EXPECT_FALSE(store.FlushIfDirty());
    EXPECT_FALSE(store.FlushIfDirty());
    ASSERT_EQ(_log.Warnings().size(), 1u);
    EXPECT_NE(_log.Warnings()[0].find("Cannot save the preferences"), std::string::npos);
}

TEST_F(PreferencesStoreTest, AMissingFileStartsEmptyWithoutAWarning) {
    PreferencesStore store(File());
    EXPECT_EQ(store.Count(), 0u);
    EXPECT_TRUE(_log.Warnings().empty());
    // A first run is normal, so the absent file gives one ordinary log line in place of a warning.
    EXPECT_EQ(_log.Texts(LogKind::Log).size(), 1u);
}

// Runs once for each broken file text. The parameter is a C string, so a case cannot contain a
// null byte.
class BrokenPreferencesTest : public PreferencesStoreTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(BrokenPreferencesTest, StartsEmptyWarnsAndKeepsTheBrokenFileAside) {
    const std::string broken = GetParam();
    WriteRaw(broken);
    {
        PreferencesStore store(File());
        EXPECT_EQ(store.Count(), 0u);
        ASSERT_EQ(_log.Warnings().size(), 1u);
        EXPECT_NE(_log.Warnings()[0].find("Cannot load"), std::string::npos);
        // Saving after the failed load creates a new file under the original name. The checks
        // below then show that it did not replace the copy set aside.
        store.SetInt("Music", 0);
        ASSERT_TRUE(store.Save());
    }
    std::filesystem::path aside = File();
    aside += ".bad";
    // Compares the whole text, so the broken file must have been kept byte for byte.
    EXPECT_EQ(FileSystem::ReadAllText(aside), broken);
    // The fallback 1 differs from the stored 0, so a value that was not saved would show.
    EXPECT_EQ(PreferencesStore(File()).GetInt("Music", 1), 0);
}

// Covers text cut off midway, a trailing comma, valid JSON whose top level is not an object,
// binary data, and an object that is well formed but for one byte that is not UTF-8.
INSTANTIATE_TEST_SUITE_P(Contents, BrokenPreferencesTest,
                         ::testing::Values("", "{", "not json", "{\"Sounds\": 1,", "{\"Sounds\": 1,}",
                                           "[1, 2]", "42", "\"text\"", "null", "\x89PNG\r\n\x1a\n\xff\xfe",
                                           "{\"bad\": \"\xff\"}"));

TEST_F(PreferencesStoreTest, EntriesOfAnUnknownKindAreSkippedAndTheRestKept) {
    // Twelve entries, of which four can be read: Sounds, language, volume and max. The other eight
    // give one warning each. Among them big is 2^32, neg is one below the smallest int and huge is
    // beyond the largest float, so those numbers are skipped and not clamped, while max sits
    // exactly on the limit and is kept.
    WriteRaw(R"({"Sounds": 1, "flag": true, "none": null, "list": [1], "big": 4294967296,
                "neg": -2147483649, "object": {"x": 1}, "language": "es", "volume": 0.5,
                "huge": 1e300, "max": 2147483647, "odd": {"float": "sometimes"}})");
    const nlohmann::json before = ReadJson();
    {
        PreferencesStore store(File());
        EXPECT_EQ(store.Count(), 4u);
        EXPECT_EQ(store.GetInt("Sounds", 0), 1);
        EXPECT_EQ(store.GetString("language"), "es");
        EXPECT_EQ(store.GetFloat("volume"), 0.5f);
        EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
        EXPECT_FALSE(store.HasKey("flag"));
        EXPECT_EQ(_log.Warnings().size(), 8u);
        // A change elsewhere writes the file; what was not read goes back as it was.
        store.SetInt("Sounds", 0);
        ASSERT_TRUE(store.Save());
    }
    nlohmann::json after = ReadJson();
    EXPECT_EQ(after["Sounds"], 0);
    // Undoes the one intended change, so that comparing the whole documents shows the other eleven
    // entries came through the save unaltered.
    after["Sounds"] = 1;
    EXPECT_EQ(after, before);
}

TEST_F(PreferencesStoreTest, SettingOrDeletingAKeptEntryReplacesIt) {
    WriteRaw(R"({"flag": true, "list": [1, [2]], "other": {"x": null}})");
    {
        PreferencesStore store(File());
        // The file's flag is a boolean the store cannot read but keeps for writing back. Setting
        // the key must drop that kept entry, or the file would get the old value again; deleting
        // list must do the same.
        store.SetInt("flag", 3);
        store.DeleteKey("list");
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(ReadJson(), nlohmann::json::parse(R"({"flag": 3, "other": {"x": null}})"));
    {
        PreferencesStore store(File());
        // Clears the kept entries as well as the readable ones: "other" was never a value of this
        // store, yet it is gone from the file afterwards.
        store.DeleteAll();
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(ReadJson(), nlohmann::json::object());
}

TEST_F(PreferencesStoreTest, NothingIsWrittenWhenNothingChanged) {
    // The run of spaces would not survive being parsed and written again, so it shows whether the
    // file was touched.
    WriteRaw(R"({"Sounds": 1,    "flag": true})");
    {
        PreferencesStore store(File());
        store.SetInt("Sounds", 1);
        EXPECT_FALSE(store.IsDirty());
        EXPECT_TRUE(store.Save());
    }
    // Byte for byte: not even rewritten in the store's own layout.
    EXPECT_EQ(FileSystem::ReadAllText(File()), R"({"Sounds": 1,    "flag": true})");
}

TEST_F(PreferencesStoreTest, AReadOnlyFolderWarnsOnlyWhenThereIsSomethingToSave) {
    // The superuser may write whatever the permission bits say, so the save below would succeed.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    WriteRaw(R"({"Sounds": 1})");
    // Only the folder loses its write permission; the file keeps its own. A save fails all the
    // same, because it needs to create or replace an entry in the folder.
    std::filesystem::permissions(_folder.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    {
        PreferencesStore store(File());
        // A clean store has nothing to write, so this succeeds without touching the folder.
        EXPECT_TRUE(store.Save());
        EXPECT_TRUE(_log.Warnings().empty());
        store.SetInt("Sounds", 0);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(_log.Warnings().size(), 1u);
    }
    // TempFolder adds permissions to what lies inside the folder but not to the folder itself, so
    // it could not delete the file unless the bit were put back here.
    std::filesystem::permissions(_folder.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

TEST_F(PreferencesStoreTest, EachBrokenFileIsKeptAsideUnderItsOwnNumber) {
    const std::string broken[] = {"{first", "{second", "{third"};
    for (const std::string& text : broken) {
        // Replaces the good file that the store of the previous round saved when it was destroyed,
        // so every round starts from a broken one.
        WriteRaw(text);
        PreferencesStore store(File());
        store.SetInt("Sounds", 1);
    }
    std::filesystem::path aside = File();
    aside += ".bad";
    // The first broken file gets plain .bad, and later ones add .1 and .2, so an earlier copy is
    // not overwritten.
    EXPECT_EQ(FileSystem::ReadAllText(aside), "{first");
    EXPECT_EQ(FileSystem::ReadAllText(aside.string() + ".1"), "{second");
    EXPECT_EQ(FileSystem::ReadAllText(aside.string() + ".2"), "{third");
    EXPECT_EQ(PreferencesStore(File()).GetInt("Sounds"), 1);
}

TEST_F(PreferencesStoreTest, DeepLargeOrIrregularFilesAreSetAsideUnread) {
    // Each case puts something unusable at File() and names the words its warning must contain.
    // The nested text closes all its 100000 brackets, so only its depth is wrong, and the long
    // string goes over the size limit by the characters around it. The pipe has no writer, and a
    // plain open for reading would wait for one, so it has to be recognised by its type.
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* message;
    } cases[] = {
        {"a value nested past the limit",
         [&] { WriteRaw("{\"k\": " + std::string(100000, '[') + std::string(100000, ']') + "}"); },
         "nested deeper than"},
        {"a file above the size limit",
         [&] { WriteRaw("{\"k\": \"" + std::string(PreferencesStore::MAX_FILE_BYTES, 'x') + "\"}"); },
         "larger than the limit"},
        {"a folder", [&] { std::filesystem::create_directories(File() / "inside"); }, "it is a folder"},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0); }, "it is a named pipe"},
    };
    for (const Case& c : cases) {
        // Starts over for each case: a .bad entry or a warning left by the last one would spoil
        // the checks below.
        std::filesystem::remove_all(_folder.Path());
        std::filesystem::create_directories(_folder.Path());
        _log.Clear();
        c.make();
        PreferencesStore store(File());
        EXPECT_EQ(store.Count(), 0u) << c.name;
        ASSERT_EQ(_log.Warnings().size(), 1u) << c.name;
        EXPECT_NE(_log.Warnings()[0].find(c.message), std::string::npos)
            << c.name << ": " << _log.Warnings()[0];
        // Bounds the message so that it cannot quote the contents, which run to 200000 brackets in
        // the first case.
        EXPECT_LT(_log.Warnings()[0].size(), 600u) << c.name;
        // symlink_status looks at the entry itself, so the folder and the pipe are found without
        // being opened.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(File().string() + ".bad")))
            << c.name;
        // The entry was moved, not copied, and the unchanged store wrote no new file in its place.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(File()))) << c.name;
    }
}

TEST_F(PreferencesStoreTest, TextThatIsNotUtf8IsStoredRepaired) {
    {
        PreferencesStore store(File());
        // The byte 0xFF cannot occur in UTF-8 and is replaced by U+FFFD, the bytes EF BF BD. The
        // literal is split because "\xffb" would be read as one longer hex escape.
        store.SetString("k",
                        "a\xff"
                        "b");
        // Read before saving, so the repair happens when the value is set and memory agrees with
        // the file.
        EXPECT_EQ(store.GetString("k"),
                  "a\xef\xbf\xbd"
                  "b");
        EXPECT_EQ(_log.Warnings().size(), 1u);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(PreferencesStore(File()).GetString("k"),
              "a\xef\xbf\xbd"
              "b");
}

TEST_F(PreferencesStoreTest, TheProcessWideStoreFollowsTheConfiguredFolder) {
    PlatformTests::TempFolder other;
    PreferencesStore::Configure(_folder.Path());
    EXPECT_EQ(PreferencesStore::Instance().FilePath(), File());
    // Left unsaved on purpose, so that the second Configure has a change to write.
    PreferencesStore::Instance().SetInt("session_num", 3);

    // Moving to another folder saves the first store rather than losing its change.
    PreferencesStore::Configure(other / "data");
    EXPECT_EQ(PreferencesStore::Instance().FilePath(), other / "data" / PreferencesStore::FILE_NAME);
    // The new store starts from its own folder and takes no values over from the old one.
    EXPECT_FALSE(PreferencesStore::Instance().HasKey("session_num"));
    // Opens the first file separately, which shows that the change reached the disk.
    EXPECT_EQ(PreferencesStore(File()).GetInt("session_num"), 3);
}

}  // namespace
