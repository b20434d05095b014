/*
 * Proves two things about localization texts: that a scene's authored keys exist in the
 * dictionaries given, and that the dictionary files are well formed and share one key set. The
 * first is tried on a throwaway component that holds texts in a field, a list and a nested record,
 * parsed from JSON so the reported paths can be compared word for word. The second writes small
 * files into a temporary folder, and the last test runs the same reader over the project's real
 * content. The types must be registered before a scene is parsed, which the suite does once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/TempFolder.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "engine/serialize/MethodTable.h"
#include "engine/serialize/SceneTemplate.h"
#include "framework/text/LocalizableString.h"
#include "framework/text/LocalizationCheck.h"

namespace {

using Framework::Text::LocalizableString;
using Framework::Text::ShippedDictionaries;

// Texts at the depths content puts them: a field, a list, a record's field.
struct CheckedCase {
    ENGINE_RECORD(CheckedCase, void)
    static void DescribeFields(Engine::Fields<CheckedCase>& fields) {
        // The name given here, not the C++ member name, is what the JSON uses and what a problem's
        // path ends in, as in "_cases[0].Text".
        fields.Add<&CheckedCase::Text>("Text");
    }
    LocalizableString Text;
};

class CheckedLabel : public Engine::Component {
    ENGINE_TYPE(CheckedLabel, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<CheckedLabel>& fields) {
        fields.Add<&CheckedLabel::_text>("_text")
            .Add<&CheckedLabel::_more>("_more")
            .Add<&CheckedLabel::_cases>("_cases");
    }
    LocalizableString _text;
    std::vector<LocalizableString> _more;
    std::vector<CheckedCase> _cases;
};

class LocalizationCheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Parse meets "CheckedLabel" only as a string in the JSON, so the component and the types
        // of its fields are registered before the first call of Check.
        Engine::RegisterSerializable<LocalizableString>();
        Engine::RegisterSerializable<CheckedCase>();
        Engine::RegisterComponent<CheckedLabel>();
    }

    // Creates the folder on first use, so a test that has not called this yet has no dictionary
    // folder at all. The stream is a temporary that closes at the end of the statement, so the
    // text is on disk before the reader opens it.
    void Write(const std::string& file, const std::string& text) const {
        std::filesystem::create_directories(Folder());
        std::ofstream(Folder() / file) << text;
    }
    std::filesystem::path Folder() const { return _root / "Localization"; }

    static std::vector<std::string> Check(const std::string& fields,
                                          const ShippedDictionaries& dictionaries) {
        // The caller's fields become those of the single component on Root/Label. The tail closes,
        // in order, the component, the component list, Label, the child list, Root and the
        // document.
        auto loaded = Engine::SceneTemplate::Parse(
            R"({"format": 1, "root": {"name": "Root", "children": [{"name": "Label", "components": [
                {"type": "CheckedLabel", "fields": )" +
                fields + "}]}]}}",
            "t.prefab");
        return Framework::Text::CheckLocalizationKeys(*loaded, "t.prefab", dictionaries);
    }

    PlatformTests::TempFolder _root;
};

TEST_F(LocalizationCheckTest, EveryAuthoredKeyMustBeInEveryDictionary) {
    const ShippedDictionaries dictionaries = {{"en", {{"play", "Play"}, {"quit", "Quit"}}},
                                              {"es", {{"play", "Jugar"}}}};
    // The shared start of each message: the asset name passed to the check, the node's path from
    // the root, then the component's index, which is 0 because Label has one component.
    const std::string where = "t.prefab: node \"Root/Label\": field components[0].";
    // One key can give several problems, one for each dictionary that lacks it, with en before es.
    // "quit" is in en only, so the second list element gives one line and the first none. "Play"
    // differs from "play" in case, so it is missing from both.
    const std::vector<std::tuple<const char*, std::string, std::vector<std::string>>> cases = {
        {"known key", R"({"_text": {"LocalizationKey": "play", "DefaultString": "Play"}})", {}},
        {"no key shows the default on purpose",
         R"({"_text": {"LocalizationKey": "", "DefaultString": "x"}})",
         {}},
        {"nowhere",
         R"({"_text": {"LocalizationKey": "gone", "DefaultString": "Gone"}})",
         {where + "_text: localization key \"gone\" is not in en.json",
          where + "_text: localization key \"gone\" is not in es.json"}},
        {"in a list, in English only",
         R"({"_more": [{"LocalizationKey": "play", "DefaultString": ""}, {"LocalizationKey": "quit", "DefaultString": ""}]})",
         {where + "_more[1]: localization key \"quit\" is not in es.json"}},
        {"inside a record",
         R"({"_cases": [{"Text": {"LocalizationKey": "Play", "DefaultString": ""}}]})",
         {where + "_cases[0].Text: localization key \"Play\" is not in en.json",
          where + "_cases[0].Text: localization key \"Play\" is not in es.json"}},
    };
    for (const auto& [name, fields, expected] : cases) {
        EXPECT_EQ(Check(fields, dictionaries), expected) << name;
    }
}

TEST_F(LocalizationCheckTest, TheDictionariesAreObjectsOfTextsWithEnglishsKeys) {
    // English is the reference. The Spanish file lacks one of its keys and adds one, the French
    // has a number where a text belongs, the German is an array, and the text file must be passed
    // over without a problem.
    Write("en.json", R"({"play": "Play", "quit": "Quit"})");
    Write("es.json", R"({"play": "Jugar", "extra": "Más"})");
    Write("fr.json", R"({"play": 3, "quit": "Quitter"})");
    Write("de.json", R"(["Spielen"])");
    Write("notes.txt", "not a dictionary");
    std::vector<std::string> problems;
    ShippedDictionaries dictionaries = Framework::Text::ReadShippedDictionaries(Folder(), problems);
    // Problems of single files come first, by file name, and the comparison with English follows.
    // That is why es.json stands after fr.json here. The two unsound files are not compared, so
    // de.json is not also blamed for lacking keys.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "Localization/de.json: not a JSON object",
                            "Localization/fr.json: the entry \"play\" is a number, not a text",
                            "Localization/es.json: lacks the key \"quit\" of en.json",
                            "Localization/es.json: the key \"extra\" is not in en.json",
                        }));
    // A key mismatch does not make a dictionary unsound: es is kept with its extra key, while de
    // and fr are dropped.
    EXPECT_EQ(dictionaries.size(), 2u) << "only the sound dictionaries are checked against";
    EXPECT_EQ(dictionaries.at("es").at("extra"), "Más");
}

TEST_F(LocalizationCheckTest, WithoutEnglishOrWithoutTheFolderThereIsAProblem) {
    std::vector<std::string> problems;
    // This call has to come before the first Write, which would create the folder.
    Framework::Text::ReadShippedDictionaries(Folder(), problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"Localization: no dictionary folder"}));
    problems.clear();
    Write("es.json", R"({"play": "Jugar"})");
    // With no English to compare against, the missing reference is the one problem, and the keys
    // of es.json are not reported as extra.
    Framework::Text::ReadShippedDictionaries(Folder(), problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"Localization: no sound en.json"}));
}

// Guards the real content: a key added to one shipped dictionary and forgotten in another fails
// here. PLANETS_SOURCE_DIR comes from the build, so the path does not depend on the working
// directory. Further languages may be added, but each must match English.
TEST_F(LocalizationCheckTest, TheShippedDictionariesAgree) {
    std::vector<std::string> problems;
    ShippedDictionaries dictionaries = Framework::Text::ReadShippedDictionaries(
        std::filesystem::path(PLANETS_SOURCE_DIR) / "content/Localization", problems);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    EXPECT_TRUE(dictionaries.contains("en"));
    EXPECT_TRUE(dictionaries.contains("es"));
}

}  // namespace
