// Level templates filled from a catalogue entry: whole values keep their JSON
// kind, keys inside texts become the value's text, the entry's own values win
// over the common ones, its assets are filled alike, and every mistake names
// the level and what is wrong.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tools/content/LevelTemplates.h"

namespace Tools {
namespace {

using Json = LevelTemplates::Json;

// Holds a value of each JSON kind, so the cases of both Fill tests can pick number, text, bool,
// null, list or object. "note" is spelled like a key itself, which would expose a Fill that runs
// over its own output.
const Json VALUES = Json::parse(R"({
    "world": 2, "level": 5, "theme": "town", "speed": 0.5, "yes": true, "none": null,
    "items": [{"Id": 0, "ContainerId": 1}], "music": {"asset": "shared/music:world2_level.ogg"},
    "voices": "voices/world2.en", "note": "{{world}}"})");

// Fill works on the document in place. A text that is exactly one key takes over the value's kind,
// so "{{world}}" turns into the number 2, while "w{{world}}" stays a text and becomes "w2".
TEST(LevelTemplatesFill, ReplacesWholeValuesAndKeysInsideTexts) {
    struct Case {
        const char* label;
        const char* document;
        // Parsed before it is compared, so the spacing of the text does not matter.
        const char* filled;
    } cases[] = {
        {"a number", R"({"id": "{{world}}"})", R"({"id": 2})"},
        {"a float", R"(["{{speed}}"])", R"([0.5])"},
        {"a list", R"({"_allItemsIds": "{{items}}"})", R"({"_allItemsIds": [{"Id": 0, "ContainerId": 1}]})"},
        {"an object", R"({"_music": "{{music}}"})",
         R"({"_music": {"asset": "shared/music:world2_level.ogg"}})"},
        {"a bool and null whole", R"(["{{yes}}", "{{none}}"])", R"([true, null])"},
        {"inside a text", R"({"asset": "{{voices}}:level{{level}}.ogg"})",
         R"({"asset": "voices/world2.en:level5.ogg"})"},
        {"a float inside a text", R"(["x{{speed}}"])", R"(["x0.5"])"},
        {"the same key twice", R"(["{{theme}}-{{theme}}"])", R"(["town-town"])"},
        {"deep inside", R"({"a": [{"b": {"c": ["{{level}}", "w{{world}}"]}}]})",
         R"({"a": [{"b": {"c": [5, "w2"]}}]})"},
        {"braces that open no key", R"(["{{ world }}", "{{", "}}{{x-y}}", "{}", "{{world"])",
         R"(["{{ world }}", "{{", "}}{{x-y}}", "{}", "{{world"])"},
        {"a value is not filled again", R"(["{{note}}", "n{{note}}"])", R"(["{{world}}", "n{{world}}"])"},
        {"object keys stay", R"({"{{theme}}": 1})", R"({"{{theme}}": 1})"},
        {"other values stay", R"({"n": 3, "b": false, "t": "plain"})",
         R"({"n": 3, "b": false, "t": "plain"})"},
    };
    // A failed ASSERT in the loop ends the whole test, so the cases after it do not run; the trace
    // tells which label it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Json document = Json::parse(c.document);
        Engine::Result<void> done = LevelTemplates::Fill(document, VALUES);
        ASSERT_TRUE(done) << done.Error();
        EXPECT_EQ(document, Json::parse(c.filled));
    }
}

// Only texts and numbers can be joined into a longer text. Bool and null are accepted as whole
// values in the test above, but "is {{yes}}" has to fail, and the message ends with the offending
// value, here true.
TEST(LevelTemplatesFill, StopsAtAnUnknownKeyOrAValueThatIsNoTextInsideAText) {
    struct Case {
        const char* label;
        const char* document;
        // Only a part of the expected message, looked up with find, so a case can leave out the
        // wording around it.
        const char* error;
    } cases[] = {
        {"unknown whole", R"({"a": ["{{colour}}"]})", "unknown key \"colour\""},
        {"unknown inside", R"(["level {{level}} of {{planet}}"])", "unknown key \"planet\""},
        {"case counts", R"(["{{World}}"])", "unknown key \"World\""},
        {"a list inside", R"(["n{{items}}"])",
         "\"{{items}}\" stands inside the text \"n{{items}}\", but its value is no text or number"},
        {"an object inside", R"(["{{music}}.ogg"])", "its value is no text or number"},
        {"a bool inside", R"(["is {{yes}}"])", "its value is no text or number: true"},
        {"null inside", R"(["{{none}}!"])", "its value is no text or number: null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Json document = Json::parse(c.document);
        Engine::Result<void> done = LevelTemplates::Fill(document, VALUES);
        ASSERT_FALSE(done);
        EXPECT_NE(done.Error().find(c.error), std::string::npos) << done.Error();
    }
}

// Feeds the templates from a map in memory instead of from disk and counts each read, so the tests
// can provoke missing and malformed files and see whether a template is read again.
class LevelTemplatesTest : public ::testing::Test {
protected:
    LevelTemplatesTest()
        : _templates([this](const std::string& name) -> Engine::Result<std::string> {
              // Counted before the lookup, so a read that fails counts as well. The name arrives
              // bare, "sorting" and not "sorting.prefab"; the suffix appears only in the failure
              // text.
              ++_reads[name];
              auto text = _texts.find(name);
              if (text == _texts.end()) return Engine::Failure("no file " + name + ".prefab");
              return text->second;
          }) {}

    // The last argument is the name of the level that the expected messages start with. KEYS are
    // the common values, which the entry's "values" may override.
    Engine::Result<LevelTemplates::Files> Make(const char* entry) {
        return _templates.Make(Json::parse(entry), KEYS, "world 1 level 3");
    }

    // Has no "items" on purpose: an entry for "sorting" that brings none of its own must end in an
    // unknown key.
    const Json KEYS =
        Json::parse(R"({"world": 1, "level": 3, "theme": "ocean", "back": "shared/icons:back.png"})");
    // One template that works and three that fail at different stages: "broken" stops in the
    // middle of the JSON, "unknown" uses a key that KEYS lacks, and "list" is valid JSON but not
    // an object.
    std::map<std::string, std::string> _texts = {
        {"sorting",
         R"({"format": 1, "root": {"name": "Level {{world}}-{{level}}", "components": [
              {"type": "SortingLevel", "fields": {"_allItemsIds": "{{items}}", "_shuffle": true}}],
              "children": [{"name": "Back", "components": [{"type": "Image", "fields": {"_sprite": {"asset": "{{back}}"}}}]}]}})"},
        {"broken", R"({"format": 1, "root": )"},
        {"unknown", R"({"format": 1, "root": {"name": "{{planet}}"}})"},
        {"list", R"([1, 2])"},
    };
    // Reads by template name; a name never asked for gives 0 through operator[].
    std::map<std::string, int> _reads;
    // Declared last because its reader uses _texts and _reads through this: members are built in
    // the order of declaration and destroyed in reverse, so both maps outlive it.
    LevelTemplates _templates;
};

TEST_F(LevelTemplatesTest, MakesTheLevelFromItsTemplateWithTheEntrysValuesAndAssets) {
    auto files = Make(R"({"kind": "sort", "template": "sorting",
        "values": {"items": [{"Id": 4, "ContainerId": 0}], "level": 30},
        "assets": {"Sprites.asset": {"format": 1, "asset": {"type": "AssetRepo_Sprite_SO", "fields": {"_assets": [
            {"Id": "4", "Object": {"asset": "shared/items:fish{{world}}.png"}}]}}},
                   "Hint.prefab": {"format": 1, "root": {"name": "{{theme}}"}}}})");
    ASSERT_TRUE(files) << files.Error();
    // The filled template under the name Level.prefab, plus the two assets under the names the
    // entry gives them.
    ASSERT_EQ(files->size(), 3u);
    Json level = Json::parse(files->at("Level.prefab"));
    // The world comes from KEYS as 1, the level from the entry as 30 instead of the common 3.
    EXPECT_EQ(level["root"]["name"], "Level 1-30") << "the entry's value wins over the common one";
    EXPECT_EQ(level["root"]["components"][0]["fields"]["_allItemsIds"],
              Json::parse(R"([{"Id": 4, "ContainerId": 0}])"));
    // A value without a key passes through unchanged.
    EXPECT_EQ(level["root"]["components"][0]["fields"]["_shuffle"], true);
    EXPECT_EQ(level["root"]["children"][0]["components"][0]["fields"]["_sprite"]["asset"],
              "shared/icons:back.png");
    Json sprites = Json::parse(files->at("Sprites.asset"));
    // Assets are filled from the same merged values as the template: "fish{{world}}" with world 1
    // gives "fish1".
    EXPECT_EQ(sprites["asset"]["fields"]["_assets"][0]["Object"]["asset"], "shared/items:fish1.png");
    EXPECT_EQ(Json::parse(files->at("Hint.prefab"))["root"]["name"], "ocean");

    // A second level of the same template reads the file once.
    ASSERT_TRUE(Make(R"({"kind": "sort", "template": "sorting", "values": {"items": []}})"));
    // Two levels were made by now; a count of 2 would mean that the template is read for each
    // level.
    EXPECT_EQ(_reads["sorting"], 1);
}

// Each entry has one thing wrong and must give a failure instead of files. The messages differ by
// the stage that fails: the entry's own keys, the template's file, its JSON, the filling, or an
// asset.
TEST_F(LevelTemplatesTest, AWrongEntryOrTemplateIsAnErrorNamingTheLevel) {
    struct Case {
        const char* label;
        const char* entry;
        // Fragments without the "world 1 level 3" prefix check only the part that is special to
        // their case.
        const char* error;
    } cases[] = {
        {"an unknown key", R"({"kind": "sort", "template": "unknown"})",
         "world 1 level 3: the template \"unknown\": unknown key \"planet\""},
        {"a value the template lacks", R"({"kind": "sort", "template": "sorting"})",
         "world 1 level 3: the template \"sorting\": unknown key \"items\""},
        {"a list inside a text",
         R"({"kind": "sort", "template": "sorting", "values": {"items": [], "world": [1]}})",
         "world 1 level 3: the template \"sorting\": \"{{world}}\" stands inside the text"},
        {"no template file", R"({"kind": "sort", "template": "sortin"})",
         "world 1 level 3: the template \"sortin\" cannot be read: no file sortin.prefab"},
        {"a template that is no JSON", R"({"kind": "sort", "template": "broken"})",
         "world 1 level 3: broken.prefab"},
        {"a template that is no document", R"({"kind": "sort", "template": "list"})",
         "world 1 level 3: the template \"list\" is no template document"},
        {"no template named", R"({"kind": "sort"})",
         "world 1 level 3: \"template\" is no name of [a-z0-9_]: none"},
        {"a path for a template", R"({"kind": "sort", "template": "../sorting"})", "\"template\" is no name"},
        {"a key besides", R"({"kind": "sort", "template": "sorting", "value": {}})",
         "world 1 level 3: the entry has a key \"value\""},
        {"values that are no object", R"({"kind": "sort", "template": "sorting", "values": [1]})",
         "world 1 level 3: \"values\" is no object"},
        {"a value name that is no key",
         R"({"kind": "sort", "template": "sorting", "values": {"items": [], "a b": 1}})",
         "the value name \"a b\" is no key"},
        {"an asset over the level", R"({"kind": "sort", "template": "sorting", "values": {"items": []},
              "assets": {"Level.prefab": {"format": 1}}})",
         "world 1 level 3: the asset name \"Level.prefab\" is no file name of its own"},
        {"an asset in a folder", R"({"kind": "sort", "template": "sorting", "values": {"items": []},
              "assets": {"../Sprites.asset": {"format": 1}}})",
         "the asset name \"../Sprites.asset\""},
        {"an asset that is no document", R"({"kind": "sort", "template": "sorting", "values": {"items": []},
              "assets": {"Sprites.asset": "{{items}}"}})",
         "world 1 level 3: the asset Sprites.asset is no JSON document"},
        {"an asset with an unknown key", R"({"kind": "sort", "template": "sorting", "values": {"items": []},
              "assets": {"Sprites.asset": {"format": "{{version}}"}}})",
         "world 1 level 3: Sprites.asset: unknown key \"version\""},
    };
    // The cases share one _templates, which keeps what it has read, so a failed fill must not
    // leave "sorting" half filled for the cases after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto files = Make(c.entry);
        ASSERT_FALSE(files);
        EXPECT_NE(files.Error().find(c.error), std::string::npos) << files.Error();
    }
}

}  // namespace
}  // namespace Tools
