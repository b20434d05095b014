/*
 * Checks how JSONParser turns records, shared models, lists, maps and untyped JSON into text and
 * back, and what it returns and logs when it cannot. The records defined here list their members
 * in DescribeFields, under the names the JSON uses. Sample supplies a filled record for writing
 * and for the round trip, while the fixture's recorder collects warnings. Warning counts run from
 * the start of a test or the last ClearWarnings, so one more failing call in a test shifts the
 * counts expected after it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SharedObject.h"
#include "engine/platform/LogRecorder.h"
#include "framework/data/JSONParser.h"

namespace DataTests {
enum class Size { Small = 0, Large = 1 };
}
// The enum travels by name: Size::Large is written as "Large", and a name outside this list, such
// as "Huge", fails to decode.
ENGINE_ENUM(DataTests::Size, Small, Large)

namespace DataTests {
namespace {

using Framework::Data::JSONParser;
using Json = nlohmann::json;

struct Item {
    ENGINE_RECORD(Item, void)
    static void DescribeFields(Engine::Fields<Item>& fields) {
        fields.Add<&Item::Name>("Name").Add<&Item::Count>("Count");
    }
    std::string Name;
    int Count = 0;
    // Comparing a vector of items needs this, both in the checks and inside Inventory's own
    // comparison.
    bool operator==(const Item&) const = default;
};

struct Owned {
    ENGINE_RECORD(Owned, void)
    static void DescribeFields(Engine::Fields<Owned>& fields) { fields.Add<&Owned::Owner>("Owner"); }
    std::string Owner;
    bool operator==(const Owned&) const = default;
};

// A derived record: its base's members come with it.
struct Inventory : Owned {
    ENGINE_RECORD(Inventory, Owned)
    static void DescribeFields(Engine::Fields<Inventory>& fields) {
        fields.Add<&Inventory::Level>("Level")
            .Add<&Inventory::Ratio>("Ratio")
            .Add<&Inventory::Active>("Active")
            .Add<&Inventory::Stamp>("Stamp")
            .Add<&Inventory::Kind>("Kind")
            .Add<&Inventory::Tags>("Tags")
            .Add<&Inventory::Items>("Items")
            .Add<&Inventory::Counts>("Counts")
            .Add<&Inventory::Favourite>("Favourite");
    }
    int Level = 0;
    float Ratio = 0;
    bool Active = false;
    int64_t Stamp = 0;
    Size Kind = Size::Small;
    std::vector<std::string> Tags;
    std::vector<Item> Items;
    std::map<std::string, int> Counts;
    std::shared_ptr<Item> Favourite;

    // Written by hand because a defaulted comparison would compare Favourite by address, and a
    // decoded record has its own Item. A member added to Inventory must be added here too, or the
    // round trip will not notice its loss.
    bool operator==(const Inventory& other) const {
        // With both pointers set the items are compared. Otherwise the pointers are, which is true
        // only when both are null.
        bool sameFavourite =
            Favourite && other.Favourite ? *Favourite == *other.Favourite : Favourite == other.Favourite;
        return Owned::operator==(other) && Level == other.Level && Ratio == other.Ratio &&
               Active == other.Active && Stamp == other.Stamp && Kind == other.Kind && Tags == other.Tags &&
               Items == other.Items && Counts == other.Counts && sameFavourite;
    }
};

// A shared model, as services hold them.
class Profile : public Engine::SharedObject {
    ENGINE_TYPE(Profile, Engine::SharedObject)
public:
    static void DescribeFields(Engine::Fields<Profile>& fields) { fields.Add<&Profile::Nick>("Nick"); }
    std::string Nick;
};

// Leaves Favourite null, so writing it covers the null member; the round-trip test sets it before
// use.
Inventory Sample() {
    Inventory inventory;
    inventory.Owner = "Ana";
    inventory.Level = 3;
    // One half is exact in binary, so plain equality still holds after the value has been through
    // text.
    inventory.Ratio = 0.5f;
    inventory.Active = true;
    // Above 2147483647, so it survives only if the member is handled as 64 bits throughout.
    inventory.Stamp = 5000000000LL;
    inventory.Kind = Size::Large;
    inventory.Tags = {"a", "b"};
    // The second count equals the member's default and is still expected in the output, so
    // defaults are written and not left out.
    inventory.Items = {{"star", 2}, {"moon", 0}};
    inventory.Counts = {{"red", 1}, {"blue", 4}};
    return inventory;
}

class JSONParserTest : public ::testing::Test {
protected:
    std::vector<std::string> Warnings() const { return _log.Warnings(); }
    void ClearWarnings() { _log.Clear(); }
    PlatformTests::LogRecorder _log;
};

TEST_F(JSONParserTest, MembersAreNamedLikeTheFieldsWithArraysObjectsAndNull) {
    // Both sides are parsed before comparing, so neither the order of members nor the spacing of
    // the text matters.
    const Json written = Json::parse(JSONParser::ToJsonString(Sample()));
    const Json expected = Json::parse(R"({
        "Owner": "Ana", "Level": 3, "Ratio": 0.5, "Active": true, "Stamp": 5000000000, "Kind": "Large",
        "Tags": ["a", "b"],
        "Items": [{"Name": "star", "Count": 2}, {"Name": "moon", "Count": 0}],
        "Counts": {"blue": 4, "red": 1},
        "Favourite": null
    })");
    EXPECT_EQ(written, expected) << written.dump(2);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(JSONParserTest, WhatIsWrittenReadsBackEqual) {
    Inventory original = Sample();
    original.Favourite = std::make_shared<Item>(Item{"sun", 9});
    std::optional<Inventory> back = JSONParser::FromJsonString<Inventory>(JSONParser::ToJsonString(original));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, original);
    ASSERT_NE(back->Favourite, nullptr);
    // Equality of the records already compares what the pointers hold; this makes sure that
    // decoding built another Item.
    EXPECT_NE(back->Favourite, original.Favourite) << "a new record, not a shared one";
}

TEST_F(JSONParserTest, UnknownMembersAreSkippedAndMissingOnesKeepTheirDefaults) {
    // Unknown members sit at three levels here: in the record, in a list element and behind the
    // pointer. The item gives only its name and so becomes {"x", 0}, and Favourite is created
    // although it has just a count.
    std::optional<Inventory> read = JSONParser::FromJsonString<Inventory>(
        R"({"Level": 4, "server_time": 123, "Items": [{"Name": "x", "extra": {"deep": true}}], "Favourite": {"Count": 1, "z": 0}})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Level, 4);
    EXPECT_EQ(read->Owner, "");
    EXPECT_EQ(read->Ratio, 0.0f);
    ASSERT_EQ(read->Items.size(), 1u);
    EXPECT_EQ(read->Items[0], (Item{"x", 0}));
    ASSERT_NE(read->Favourite, nullptr);
    EXPECT_EQ(read->Favourite->Count, 1);
    EXPECT_TRUE(Warnings().empty());
}

// Each text fails to decode as an Inventory: the result is none and the one
// warning names the failure and quotes the text.
class JSONParserDecodeFailureTest : public JSONParserTest,
                                    public ::testing::WithParamInterface<const char*> {};

TEST_P(JSONParserDecodeFailureTest, GivesNoneAndTheDecodingWarning) {
    const std::string text = GetParam();
    std::optional<Inventory> read;
    // The assignment sits inside the macro so that an exception counts as a test failure; read
    // then stays empty.
    EXPECT_NO_THROW(read = JSONParser::FromJsonString<Inventory>(text));
    EXPECT_FALSE(read.has_value());
    std::vector<std::string> warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    const std::string& warning = warnings[0];
    EXPECT_TRUE(warning.starts_with("Error decoding JSON: ")) << warning;
    EXPECT_TRUE(warning.ends_with(" " + text)) << warning;
    // The prefix has 21 characters, so for "not json" the warning must be longer than 21 + 1 + 8 =
    // 30. Anything beyond that is the failure text between the prefix and the quoted input.
    EXPECT_GT(warning.size(), std::string("Error decoding JSON: ").size() + 1 + text.size())
        << "no failure text";
}

// Some texts are not JSON at all, others are valid JSON of the wrong shape. 3000000000 does not
// fit a 32-bit int and has to be refused, not wrapped. A null is no Inventory and no list element
// of type Item, though it is a valid Favourite.
INSTANTIATE_TEST_SUITE_P(Texts, JSONParserDecodeFailureTest,
                         ::testing::Values("{\"Level\": 3", "not json", "", "[1, 2]", "null",
                                           "{\"Level\": \"high\"}", "{\"Level\": 3000000000}",
                                           "{\"Items\": {\"Name\": \"x\"}}", "{\"Kind\": \"Huge\"}",
                                           "{\"Counts\": {\"red\": true}}", "{\"Items\": [null]}"));

struct HostileRecordCase {
    const char* name;
    std::string text;
    const char* reason;      // expected in the warning
    bool validJson = false;  // so read untyped it is a value
};

TEST_F(JSONParserTest, HostileTextsGiveNoneAndAShortWarning) {
    // The second text is already a syntax error at its second brace, yet the depth is the expected
    // reason, so nesting is judged before syntax. In the fourth, 0xC3 opens a two-byte UTF-8
    // sequence that 0x28 cannot continue. The last is well-formed, so only the typed read fails,
    // and its warning names the field.
    const HostileRecordCase cases[] = {
        {"100 000 levels in a field",
         "{\"Tags\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "nested deeper than"},
        {"deep and unclosed", std::string(100000, '{'), "nested deeper than"},
        {"a number no double holds", "{\"Ratio\": 1e999}", "malformed JSON"},
        {"not UTF-8", "{\"Owner\": \"\xc3\x28\"}", "malformed JSON"},
        {"a huge unterminated string", "{\"Owner\": \"" + std::string(1 << 20, 'o'), "malformed JSON"},
        {"a huge value of the wrong kind", "{\"Level\": \"" + std::string(1 << 20, 'l') + "\"}", "Level",
         true},
    };
    for (const HostileRecordCase& c : cases) {
        ClearWarnings();
        EXPECT_FALSE(JSONParser::FromJsonString<Inventory>(c.text).has_value()) << c.name;
        EXPECT_EQ(JSONParser::FromJsonString<JSONParser::Json>(c.text).has_value(), c.validJson) << c.name;
        std::vector<std::string> warnings = Warnings();
        // Each text is decoded twice. The typed read always warns, and the untyped one adds a
        // second warning only when the text is not valid JSON.
        ASSERT_EQ(warnings.size(), c.validJson ? 1u : 2u) << c.name;
        for (const std::string& warning : warnings) {
            EXPECT_NE(warning.find(c.reason), std::string::npos) << c.name << ": " << warning.substr(0, 500);
            // Two of the texts are over a million characters long, so the warning cannot quote its
            // input whole as it does for short texts.
            EXPECT_LT(warning.size(), 1000u) << c.name;
        }
    }
}

TEST_F(JSONParserTest, TheFailureTextSaysWhichFieldWasWrong) {
    EXPECT_FALSE(JSONParser::FromJsonString<Inventory>(R"({"Items": [{"Count": "two"}]})").has_value());
    ASSERT_EQ(Warnings().size(), 1u);
    // The path gives the list index as well as the member, which locates the fault in a long list.
    EXPECT_NE(Warnings()[0].find("Items[0].Count"), std::string::npos) << Warnings()[0];
}

TEST_F(JSONParserTest, ASharedRecordIsItsOwnNone) {
    // A shared pointer comes back directly and not inside an optional, so a null result can mean
    // either "null" or a failure. Only the warning tells them apart: none after the first call,
    // one after the broken text.
    EXPECT_EQ(JSONParser::FromJsonString<std::shared_ptr<Item>>("null"), nullptr);
    EXPECT_TRUE(Warnings().empty()) << "null is a valid none";
    EXPECT_EQ(JSONParser::FromJsonString<std::shared_ptr<Item>>("{broken"), nullptr);
    EXPECT_EQ(Warnings().size(), 1u);

    std::shared_ptr<Item> item =
        JSONParser::FromJsonString<std::shared_ptr<Item>>(R"({"Name": "n", "Count": 2})");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(*item, (Item{"n", 2}));
    EXPECT_EQ(JSONParser::ToJsonString(std::shared_ptr<Item>()), "null");
}

TEST_F(JSONParserTest, ModelsConvertThroughTheirSharedPointers) {
    auto profile = std::make_shared<Profile>();
    profile->Nick = "Leo";
    const std::string text = JSONParser::ToJsonString(profile);
    EXPECT_EQ(Json::parse(text), Json::parse(R"({"Nick": "Leo"})"));
    // The type asked for is the pointer, not Profile, and the result is a new model filled through
    // the same field list.
    std::shared_ptr<Profile> back = JSONParser::FromJsonString<std::shared_ptr<Profile>>(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Nick, "Leo");
}

TEST_F(JSONParserTest, ListsAndMapsConvertAtTheTopLevel) {
    const std::vector<Item> items = {{"a", 1}, {"b", 2}};
    EXPECT_EQ(Json::parse(JSONParser::ToJsonString(items)),
              Json::parse(R"([{"Name":"a","Count":1},{"Name":"b","Count":2}])"));
    EXPECT_EQ(JSONParser::FromJsonString<std::vector<Item>>(JSONParser::ToJsonString(items)), items);

    auto dictionary = JSONParser::FromJsonString<std::map<std::string, std::string>>(
        R"({"hello": "hola", "bye": "adiós"})");
    ASSERT_TRUE(dictionary.has_value());
    EXPECT_EQ(*dictionary, (std::map<std::string, std::string>{{"hello", "hola"}, {"bye", "adiós"}}));
}

TEST_F(JSONParserTest, UntypedJsonPassesThrough) {
    std::optional<Json> json = JSONParser::FromJsonString<Json>(R"({"a": [1, {"b": null}]})");
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ((*json)["a"][1]["b"], nullptr);
    // Compared as exact text, so untyped output has to be compact, without spaces or line breaks.
    EXPECT_EQ(JSONParser::ToJsonString(*json), R"({"a":[1,{"b":null}]})");
}

TEST_F(JSONParserTest, AnEncodingFailureGivesTheWarningAndAnEmptyObject) {
    // The byte 0xFF cannot occur in UTF-8, so this name has no JSON form.
    Item item{"bad \xff text", 1};
    EXPECT_EQ(JSONParser::ToJsonString(item), "{}");
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_TRUE(Warnings()[0].starts_with("Error encoding JSON: ")) << Warnings()[0];
    EXPECT_GT(Warnings()[0].size(), std::string("Error encoding JSON: ").size());

    // This variant lets a caller tell failure from a record that is really empty. It logs as well,
    // which brings the count to two.
    EXPECT_EQ(JSONParser::TryToJsonString(item), std::nullopt);
    EXPECT_EQ(Warnings().size(), 2u);
}

TEST_F(JSONParserTest, SpecialFloatsSurviveTheRoundTrip) {
    Inventory inventory;
    // JSON has no number for infinity, and an oversized literal such as 1e999 is refused elsewhere
    // in these tests, so the writer and the reader have to agree on a form of their own.
    inventory.Ratio = std::numeric_limits<float>::infinity();
    std::optional<Inventory> back =
        JSONParser::FromJsonString<Inventory>(JSONParser::ToJsonString(inventory));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Ratio, std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace DataTests
