/*
 * Pins down how the localization service picks a language, loads its dictionary and answers
 * lookups. Language and dictionary are separate state: setting the language stores the code at
 * once, while the texts change only when the dictionary is loaded or set. A lookup gives the
 * dictionary's text or else the caller's default, and information lines and warnings tell which
 * path was taken. The fixture supplies the preferences store, the resource folder and the log
 * recorder that the tests read back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LocalizationTestSupport.h"
#include "framework/data/PlayerPrefsProxy.h"
#include "framework/text/LocalizationService.h"

namespace LocalizationTests {
namespace {

using Framework::Data::PlayerPrefsProxy;
using Framework::Data::PreferenceKeys::LANGUAGE;
using Framework::Text::LocalizableString;
using Framework::Text::LocalizationService;
using Dictionary = LocalizationService::Dictionary;

using LocalizationServiceTest = LocalizationTest;

// The default differs from both dictionaries, so a result shows its source: "Play!" is the
// default, "Play" is English and "Jugar" is Spanish.
const LocalizableString PLAY("play", "Play!");
const LocalizableString SOUNDS("sounds", "Sounds!");

std::string FallbackWarning(const std::string& code) {
    return "[Localization] Language '" + code + "' was not found, downloading 'en' instead!";
}

TEST_F(LocalizationServiceTest, StartsInEnglishWithAnEmptyDictionaryThatShowsDefaults) {
    LocalizationService service;
    EXPECT_EQ(service.Language(), "en");
    // The dictionary is present but empty, which is a different state from having none after a
    // failed load.
    ASSERT_TRUE(service.CurrentDictionary().has_value());
    EXPECT_TRUE(service.CurrentDictionary()->empty());
    EXPECT_EQ(service.Localize(PLAY), "Play!");
    EXPECT_TRUE(Infos().empty()) << "a dictionary never read reports no missing key";
}

TEST_F(LocalizationServiceTest, TheStoredLanguageWinsAndTheFirstDefaultIsStored) {
    struct Case {
        std::optional<std::string> stored;
        std::string defaultLanguage;
        std::string expected;
    };
    // With nothing stored, the offered default is taken and stored, even when it is the "en" the
    // service already starts with. A stored code beats the default, and "fr" wins although no
    // French dictionary exists, because choosing a language does not look at the files.
    const Case cases[] = {
        {std::nullopt, "es", "es"}, {std::nullopt, "en", "en"}, {"es", "en", "es"},
        {"en", "es", "en"},         {"fr", "es", "fr"},
    };
    for (const Case& test : cases) {
        // The store outlives a turn of the loop, so without this the code stored by one case would
        // decide the next.
        PlayerPrefsProxy::DeleteAll();
        if (test.stored) PlayerPrefsProxy::SetString(LANGUAGE, *test.stored);
        Restart();
        LocalizationService service;
        service.TryOverrideDefaultLanguage(test.defaultLanguage);
        EXPECT_EQ(service.Language(), test.expected)
            << test.stored.value_or("(none)") << " " << test.defaultLanguage;
        // Reading back after another restart shows that the code was kept outside the service,
        // which is still alive here.
        Restart();
        EXPECT_EQ(Store().GetString(LANGUAGE), test.expected) << "kept for the next start";
    }
    EXPECT_TRUE(Infos().empty()) << "choosing the start-up language logs nothing";
}

TEST_F(LocalizationServiceTest, SetLanguageLogsAndStoresOnlyAChange) {
    LocalizationService service;
    // The service already starts in "en", so this is no change: nothing is logged, and nothing is
    // stored either.
    service.SetLanguage("en");
    EXPECT_TRUE(Infos().empty());
    EXPECT_FALSE(Store().HasKey(LANGUAGE)) << "the current code is not stored";

    service.SetLanguage("es");
    EXPECT_EQ(service.Language(), "es");
    EXPECT_EQ(Infos(), (std::vector<std::string>{"[Localization] Setting Language to 'es'"}));
    Restart();
    EXPECT_EQ(Store().GetString(LANGUAGE), "es");

    service.SetLanguage("es");
    // Still the one line from the first switch to "es", as repeating the current code is no
    // change.
    EXPECT_EQ(Infos().size(), 1u);
}

TEST_F(LocalizationServiceTest, SetLanguageKeepsTheDictionaryUntilItIsReloaded) {
    WriteBothDictionaries();
    LocalizationService service;
    service.SetDictionaryFromResources();
    service.SetLanguage("es");
    // The language is already "es" here, but the texts are those loaded before the switch.
    EXPECT_EQ(service.Localize(PLAY), "Play");
    service.SetDictionaryFromResources();
    EXPECT_EQ(service.Localize(PLAY), "Jugar");
}

// What one language's resources give: the texts shown and the warnings.
struct ResourceCase {
    const char* name;
    std::string language;
    std::optional<std::string> english;
    std::optional<std::string> own;
    std::string play;  // Localize(PLAY)
    // Beginnings of the expected warnings, in order.
    std::vector<std::string> warnings;
    bool dictionary;  // a dictionary is present
};

class ResourceTable : public LocalizationTest, public ::testing::WithParamInterface<ResourceCase> {};

// Each row writes the files it names, picks the language and loads. A missing file falls back to
// English, but a file that is there and broken does not: it leaves no dictionary, and lookups give
// the default.
TEST_P(ResourceTable, TheDictionaryOfTheLanguageOrEnglishOrNone) {
    const ResourceCase& test = GetParam();
    if (test.english) WriteDictionary("en", *test.english);
    if (test.own) WriteDictionary(test.language, *test.own);
    LocalizationService service;
    // The language is chosen through the store, as at a real start. The stored code wins over the
    // "en" offered next, so that argument decides nothing.
    PlayerPrefsProxy::SetString(LANGUAGE, test.language);
    service.TryOverrideDefaultLanguage("en");
    service.SetDictionaryFromResources();
    EXPECT_EQ(service.Localize(PLAY), test.play);
    EXPECT_EQ(service.CurrentDictionary().has_value(), test.dictionary);
    const std::vector<std::string> warnings = Warnings();
    // Must stop the test on a mismatch, since the loop below uses the same index for both lists.
    ASSERT_EQ(warnings.size(), test.warnings.size()) << ::testing::PrintToString(warnings);
    for (size_t i = 0; i < warnings.size(); ++i) {
        // Only the beginning is compared, so a row can leave out the details that follow, such as
        // the JSON parser's own message.
        EXPECT_EQ(warnings[i].substr(0, test.warnings[i].size()), test.warnings[i]);
    }
    EXPECT_EQ(service.Language(), test.language) << "the fallback never changes the language";
}

// "BrokenJson" has a sound English file beside it and still shows "Play!", not "Play".
// "NoResourceAtAll" warns about the fallback and then finds no English either, while a missing
// English file for "en" itself gives no warning. In the last two rows the dictionary loads, so it
// is present, but it has no "play" and the default is shown.
INSTANTIATE_TEST_SUITE_P(
    LocalizationServiceTest, ResourceTable,
    ::testing::Values(
        ResourceCase{"English", "en", ENGLISH, std::nullopt, "Play", {}, true},
        ResourceCase{"Spanish", "es", ENGLISH, SPANISH, "Jugar", {}, true},
        ResourceCase{
            "MissingFallsBackToEnglish", "fr", ENGLISH, std::nullopt, "Play", {FallbackWarning("fr")}, true},
        ResourceCase{
            "NoResourceAtAll", "es", std::nullopt, std::nullopt, "Play!", {FallbackWarning("es")}, false},
        ResourceCase{"NoEnglishResourceIsSilent", "en", std::nullopt, std::nullopt, "Play!", {}, false},
        ResourceCase{
            "BrokenJson", "es", ENGLISH, R"({"play": "Jugar")", "Play!", {"Error decoding JSON: "}, false},
        ResourceCase{"AMemberThatIsNotText",
                     "es",
                     ENGLISH,
                     R"({"play": "Jugar", "n": 3})",
                     "Play!",
                     {"[Localization] The entry 'n' of a dictionary is not a text"},
                     false},
        ResourceCase{"NotAnObject",
                     "es",
                     ENGLISH,
                     R"(["Jugar"])",
                     "Play!",
                     {"[Localization] A dictionary must be a JSON object, not array"},
                     false},
        ResourceCase{"AnEmptyObject", "es", ENGLISH, "{}", "Play!", {}, true},
        ResourceCase{"KeysAreCaseSensitive", "es", ENGLISH, R"({"Play": "Jugar"})", "Play!", {}, true}),
    [](const ::testing::TestParamInfo<ResourceCase>& info) { return std::string(info.param.name); });

TEST_F(LocalizationServiceTest, ACodeThatCouldLeaveTheFolderIsMissingAndNothingOutsideIsRead) {
    // With English in place, a refused code shows "Play". Any other text names the file that was
    // wrongly read: "leaked" from outside the folder, "nested" from below it.
    WriteDictionary("en", ENGLISH);
    // Bait beside and above the resource folder, under the names the codes below would reach.
    std::ofstream(ApplicationData() / "secret.json") << R"({"play": "leaked"})";
    // Resources lie in share/Localization under the root, so "../secret" would reach the bait in
    // share and "../../secret" this one.
    std::ofstream(_root / "secret.json") << R"({"play": "leaked"})";
    std::filesystem::create_directories(Resources() / "sub");
    std::ofstream(Resources() / "sub" / "es.json") << R"({"play": "nested"})";
    // The name "link" looks harmless, so only resolving the path shows that it ends outside the
    // folder.
    std::filesystem::create_symlink(_root / "secret.json", Resources() / "link.json");
    // Joining an absolute path to a folder with std::filesystem discards the folder, so this code
    // would otherwise lead straight to the bait. The extension is left off because the service
    // adds it.
    const std::string absolute = (ApplicationData() / "secret").string();
    // The length of 16 keeps what follows the embedded null character. Without it the string would
    // end after "es" and test nothing new.
    const std::string codes[] = {
        "../secret", "../../secret", "..", "es/..", "sub\\es", absolute, std::string("es\0/../../secret", 16),
        "link"};
    for (const std::string& code : codes) {
        // Drops the previous code's warning, so that exactly one is expected in each turn.
        _log.Clear();
        LocalizationService service;
        service.SetLanguage(code);
        service.SetDictionaryFromResources();
        EXPECT_EQ(service.Localize(PLAY), "Play") << code;
        ASSERT_EQ(Warnings().size(), 1u) << code;
        EXPECT_NE(Warnings()[0].find("was not found, downloading 'en' instead!"), std::string::npos) << code;
        EXPECT_EQ(service.Language(), code);
    }
    // The separator alone is no reason to refuse a code: "sub/es" stays inside the folder and is
    // read.
    LocalizationService nested;
    nested.SetLanguage("sub/es");
    nested.SetDictionaryFromResources();
    EXPECT_EQ(nested.Localize(PLAY), "nested") << "a plain folder inside is fine";
}

TEST_F(LocalizationServiceTest, AMissingKeyGivesTheDefaultAndOneLinePerKeyAndDictionary) {
    WriteBothDictionaries();
    LocalizationService service;
    service.SetLanguage("es");
    // Removes the line about the language change, so that the comparison below holds only missing
    // keys.
    _log.Clear();
    service.SetDictionaryFromResources();
    const LocalizableString missing("quit", "Quit");
    EXPECT_EQ(service.Localize(missing), "Quit");
    // The second lookup of the same key gives the default again but adds no line.
    EXPECT_EQ(service.Localize(missing), "Quit");
    EXPECT_EQ(service.Localize("other", "Other"), "Other");
    EXPECT_EQ(service.Localize(SOUNDS), "Sonidos");
    EXPECT_EQ(Infos(), (std::vector<std::string>{"[Localization] Missing key 'quit' in 'es'",
                                                 "[Localization] Missing key 'other' in 'es'"}));

    // Loading starts a new record of reported keys, even from the same file, so "quit" is logged
    // once more: two lines before, three now.
    service.SetDictionaryFromResources();
    EXPECT_EQ(service.Localize(missing), "Quit");
    EXPECT_EQ(Infos().size(), 3u) << "a new dictionary reports again";

    service.SetLanguage("fr");
    _log.Clear();
    // There is no French file, so English is loaded. The language stays "fr", yet the missing key
    // is reported against 'en', the dictionary really searched.
    service.SetDictionaryFromResources();
    EXPECT_EQ(service.Localize(missing), "Quit");
    EXPECT_EQ(Infos(), (std::vector<std::string>{"[Localization] Missing key 'quit' in 'en'"}))
        << "the line names the dictionary that lacks the key";
}

TEST_F(LocalizationServiceTest, AnEmptyKeyAnEmptyOrAbsentDictionaryGiveTheDefaultSilently) {
    LocalizationService service;
    service.SetDictionary(Dictionary{{"play", "Jugar"}, {"", "empty"}});
    EXPECT_EQ(service.Localize("", "Nothing"), "Nothing");
    EXPECT_EQ(service.Localize(PLAY), "Jugar");
    service.SetDictionary(Dictionary{});
    EXPECT_EQ(service.Localize(PLAY), "Play!");
    // nullopt means no dictionary, unlike the empty one just before. Lookups behave the same for
    // both: the default, with nothing logged.
    service.SetDictionary(std::nullopt);
    EXPECT_EQ(service.Localize(PLAY), "Play!");
    EXPECT_FALSE(service.CurrentDictionary().has_value());
    EXPECT_TRUE(Infos().empty());
}

TEST_F(LocalizationServiceTest, SetDictionaryReplacesTheWholeDictionary) {
    WriteBothDictionaries();
    LocalizationService service;
    service.SetDictionaryFromResources();
    // The new dictionary has no "play". Had it been merged into the loaded one, the lookup below
    // would still find "Play".
    service.SetDictionary(Dictionary{{"sounds", "Sons"}});
    EXPECT_EQ(service.Localize(SOUNDS), "Sons");
    EXPECT_EQ(service.Localize(PLAY), "Play!") << "nothing of the old dictionary is left";
}

TEST_F(LocalizationServiceTest, TheDictionaryReaderAcceptsOnlyAnObjectOfTexts) {
    EXPECT_EQ(LocalizationService::ParseDictionary(R"({"a": "b", "ñ": "ü"})"),
              (Dictionary{{"a", "b"}, {"ñ", "ü"}}));
    // One bad member rejects the whole dictionary, and valid JSON such as null or an array is
    // refused as well. Values are not converted, so true does not become a text.
    for (const char* broken :
         {"", "null", "[]", R"({"a": null})", R"({"a": {"b": "c"}})", R"({"a": true})", "{"}) {
        EXPECT_FALSE(LocalizationService::ParseDictionary(broken).has_value()) << broken;
    }
}

}  // namespace
}  // namespace LocalizationTests
