/*
 * Tests the JSON reader on hostile and ordinary text, above all its limit on nesting depth. Tables
 * of refused texts check the error messages, and a second table checks the position that the depth
 * scan reports on its own. The remaining tests confirm that text exactly at the limit is accepted
 * and that brackets inside strings do not count as nesting.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/JsonReader.h"

namespace {

using namespace Engine;

std::string Repeat(std::string_view part, size_t times) {
    std::string result;
    for (size_t i = 0; i < times; ++i) result += part;
    return result;
}

// Nested(3) gives "[[[]]]", which is valid JSON, so depth is the only thing that can get it
// refused.
std::string Nested(size_t levels) {
    return Repeat("[", levels) + Repeat("]", levels);
}

struct RefusedCase {
    const char* name;
    std::string text;
    const char* message;  // expected in the error, after the source
};

class JsonReaderRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(JsonReaderRefusalTest, NamesTheSourceAndQuotesAtMostAnExcerpt) {
    const RefusedCase& c = GetParam();
    Result<nlohmann::json> parsed = JsonReader::Parse(c.text, "levels/hostile.json", {8});
    ASSERT_FALSE(parsed) << c.name;
    // Searching backwards from position 0 can match only at the very start, so this requires the
    // source name to be a prefix.
    EXPECT_EQ(parsed.Error().rfind("levels/hostile.json: ", 0), 0u) << parsed.Error();
    EXPECT_NE(parsed.Error().find(c.message), std::string::npos) << parsed.Error();
    // Some inputs run to a megabyte; the bound proves that the message does not repeat them.
    EXPECT_LT(parsed.Error().size(), 400u) << parsed.Error();
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, JsonReaderRefusalTest,
    ::testing::Values(
        RefusedCase{"one level too deep", Nested(9), "nested deeper than 8 levels at line 1, column 9"},
        RefusedCase{"100 000 levels", Nested(100000), "nested deeper than 8 levels"},
        RefusedCase{"objects count too", Repeat("{\"a\":", 9) + "1" + Repeat("}", 9), "nested deeper than 8"},
        RefusedCase{"deep on a later line", "{\n\"a\": " + Nested(8) + "}", "at line 2, column 13"},
        RefusedCase{"unclosed deep", Repeat("[", 100000), "nested deeper than 8"},
        RefusedCase{"a number no double holds", "[1e999]", "malformed JSON"},
        RefusedCase{"not UTF-8", "[\"\xff\"]", "malformed JSON"},
        RefusedCase{"a huge unterminated string", "[\"" + std::string(1 << 20, 'x'), "malformed JSON"},
        RefusedCase{"nothing", "", "malformed JSON"},
        RefusedCase{"trailing text", "{} {}", "malformed JSON"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "100 000
        // levels" becomes "100_000_levels". The cast to unsigned char is needed because isalnum is
        // undefined for negative values.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Where the scan finds nesting past two levels: strings are text to it (escaped
// quotes included), a newline ends an unterminated string without counting as
// a line, and lines are counted outside strings.
struct DepthCase {
    const char* name;
    std::string text;
    std::string where;  // empty: never too deep
};

class JsonReaderDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(JsonReaderDepthTest, FindsTheFirstBracketPastTheLimit) {
    EXPECT_EQ(JsonReader::FirstTooDeep(GetParam().text, 2), GetParam().where);
}

// The limit is 2, so the third open bracket is the one located. In "]]]][[[" the four closers
// leave the depth at zero and the third opener is at column 7; a depth that went negative would
// miss it. In the newline row the line break takes column 6 but the line number stays 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonReaderDepthTest,
    ::testing::Values(DepthCase{"three arrays", "[[[1]]]", "line 1, column 3"},
                      DepthCase{"two levels", "[{\"a\": [1]}]", "line 1, column 8"},
                      DepthCase{"within the limit", "[[1], {\"a\": 2}]", ""},
                      DepthCase{"brackets inside a string", "[\"[[[\", [[1]]]", "line 1, column 10"},
                      DepthCase{"an escaped quote", "[\"\\\"[[[\", [[1]]]", "line 1, column 12"},
                      DepthCase{"a string ended by a newline", "[\"abc\n[[1]]]", "line 1, column 8"},
                      DepthCase{"lines outside strings", "[\n[\n  [", "line 3, column 3"},
                      DepthCase{"a backslash at the very end", "[[\"\\", ""},
                      DepthCase{"closers never go below zero", "]]]][[[", "line 1, column 7"}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(JsonReaderTest, ReadsDocumentsUpToTheDepthLimit) {
    // Eight levels against a limit of 8: the limit itself is still allowed.
    Result<nlohmann::json> parsed = JsonReader::Parse(Nested(8), "x", {8});
    ASSERT_TRUE(parsed) << parsed.Error();
    EXPECT_TRUE(parsed->is_array());
    // Brackets inside strings, escaped quotes included, are text, not nesting.
    Result<nlohmann::json> text = JsonReader::Parse("{\"k\": \"\\\"" + Nested(50) + "\"}", "x", {8});
    ASSERT_TRUE(text) << text.Error();
    // The escaped quote comes back as a plain one, followed by all 100 brackets unchanged.
    EXPECT_EQ((*text)["k"].get<std::string>(), "\"" + Nested(50));
    // The raw string passes the escape through to the reader, which has to decode it to the two
    // UTF-8 bytes.
    EXPECT_EQ(JsonReader::Parse(R"({"a": [1, {"b": null}], "c": "\u00e9"})", "x")->at("c"), "\xc3\xa9");
}

TEST(JsonReaderTest, TheDefaultLimitAllowsDeepContentButNotAStackOverflow) {
    // Takes the default from Limits instead of a fixed number, so the pair keeps testing both
    // sides of the limit if the default changes.
    EXPECT_TRUE(JsonReader::Parse(Nested(JsonReader::Limits{}.maxDepth), "x"));
    EXPECT_FALSE(JsonReader::Parse(Nested(JsonReader::Limits{}.maxDepth + 1), "x"));
}

}  // namespace
