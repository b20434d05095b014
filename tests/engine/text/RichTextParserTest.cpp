/*
 * Verifies how colour and monospacing tags in a string become styles on single characters. Most
 * cases sit in one table: the input is decoded from UTF-8, parsed with rich text on, and compared
 * character by character with the expected code, colour and spacing. The remaining tests cover the
 * colour names, parsing with tags switched off, and the source position that each character keeps.
 * The rule behind the table is that a tag which cannot be read in full stays in the text as it was
 * typed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/text/RichTextParser.h"
#include "engine/text/Utf8.h"

namespace {

using namespace Engine;

// One expected character: its text and the colour (as 8-bit RGBA) and
// monospacing the tags give it.
struct Expected {
    char32_t code;
    std::optional<Color32> color;
    std::optional<MonoSpacing> spacing;
};

struct TagCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::string input;
    std::vector<Expected> expected;
};

constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};

// Builds the expectation for text without any styling, used where malformed or unknown tags have
// to come through as ordinary characters.
std::vector<Expected> Plain(const std::u32string& text) {
    std::vector<Expected> expected;
    for (char32_t code : text) expected.push_back({code, std::nullopt, std::nullopt});
    return expected;
}

class RichTextTagTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(RichTextTagTest, ParsesTagsIntoCharacterStyles) {
    const TagCase& tagCase = GetParam();
    const auto characters = RichTextParser::Parse(Utf8::Decode(tagCase.input), RichText::On);
    // Fatal on purpose: the loop below indexes both lists with the same i.
    ASSERT_EQ(characters.size(), tagCase.expected.size()) << tagCase.input;
    for (size_t i = 0; i < characters.size(); ++i) {
        const Expected& expected = tagCase.expected[i];
        SCOPED_TRACE(tagCase.input + " at " + std::to_string(i));
        EXPECT_EQ(characters[i].code, expected.code);
        // Also fatal, because the next step dereferences the parsed colour whenever one is
        // expected. It catches a colour that should not be there as well.
        ASSERT_EQ(characters[i].color.has_value(), expected.color.has_value());
        if (expected.color) {
            // The parser returns a Color, which is brought to 8 bits before comparing, so that
            // values written as hex digits can be matched exactly.
            EXPECT_EQ(Color32::FromColor(*characters[i].color), *expected.color);
        }
        // Compares the optionals as a whole, so two empty ones are equal. The numbers in the
        // table, 0.5, 2.75 and 20, are exact in binary and need no tolerance.
        EXPECT_EQ(characters[i].monoSpacing, expected.spacing);
    }
}

// Tags nest like a stack: in nested_colours_restore_outer the c is red again once blue is closed.
// A tag left open styles everything up to the end, and a closing tag with nothing to close
// vanishes. Hex colours have six or eight digits, the last two being alpha, so 80 gives 128; two
// or seven digits leave the tag visible. In bracket_before_tag the first < is kept as text and the
// tag after it still works.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTagTest,
    ::testing::Values(
        TagCase{"six_digit_colour", "<color=#FF0000>R</color>G", {{U'R', RED, {}}, {U'G', {}, {}}}},
        TagCase{
            "eight_digit_colour_keeps_alpha", "<color=#00ff0080>x", {{U'x', Color32{0, 255, 0, 128}, {}}}},
        TagCase{"named_colour_any_case", "<COLOR=Blue>b</Color>", {{U'b', BLUE, {}}}},
        TagCase{"quoted_name", "<color=\"red\">r</color>", {{U'r', RED, {}}}},
        TagCase{"nested_colours_restore_outer",
                "<color=red>a<color=#0000FF>b</color>c</color>d",
                {{U'a', RED, {}}, {U'b', BLUE, {}}, {U'c', RED, {}}, {U'd', {}, {}}}},
        TagCase{"mspace_in_em",
                "<mspace=0.5em>12</mspace>3",
                {{U'1', {}, MonoSpacing{0.5f, SpacingUnit::Em}},
                 {U'2', {}, MonoSpacing{0.5f, SpacingUnit::Em}},
                 {U'3', {}, {}}}},
        TagCase{"mspace_in_units", "<mspace=20>x", {{U'x', {}, MonoSpacing{20, SpacingUnit::Units}}}},
        TagCase{"colour_inside_mspace",
                "<mspace=2.75em><color=red>9</color></mspace>",
                {{U'9', RED, MonoSpacing{2.75f, SpacingUnit::Em}}}},
        TagCase{"stray_closing_tags_dropped", "</color></mspace>x", Plain(U"x")},
        TagCase{"unknown_tags_shown", "<b>hi</b>", Plain(U"<b>hi</b>")},
        TagCase{"unknown_valued_tag_shown", "<size=10>x", Plain(U"<size=10>x")},
        TagCase{"short_hex_shown", "<color=#12>x", Plain(U"<color=#12>x")},
        TagCase{"seven_hex_digits_shown", "<color=#1234567>x", Plain(U"<color=#1234567>x")},
        TagCase{"non_hex_shown", "<color=#GG0000>x", Plain(U"<color=#GG0000>x")},
        TagCase{"empty_colour_shown", "<color=>x", Plain(U"<color=>x")},
        TagCase{"unknown_name_shown", "<color=pink>x", Plain(U"<color=pink>x")},
        TagCase{"blank_inside_tag_shown", "<color = red>x", Plain(U"<color = red>x")},
        TagCase{"unterminated_tag_shown", "<color=red x", Plain(U"<color=red x")},
        TagCase{"negative_mspace_shown", "<mspace=-1em>x", Plain(U"<mspace=-1em>x")},
        TagCase{"mspace_without_number_shown", "<mspace=em>x", Plain(U"<mspace=em>x")},
        TagCase{"mspace_two_points_shown", "<mspace=1.2.3em>x", Plain(U"<mspace=1.2.3em>x")},
        TagCase{"comparison_signs_shown", "a < b > c", Plain(U"a < b > c")},
        TagCase{"bracket_before_tag", "<<color=red>x", {{U'<', {}, {}}, {U'x', RED, {}}}}),
    [](const ::testing::TestParamInfo<TagCase>& info) { return std::string(info.param.name); });

TEST(RichTextParserTest, EveryNamedColourIsKnown) {
    const struct {
        const char* name;
        Color32 color;
    } names[] = {{"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},
                 {"red", {255, 0, 0, 255}},       {"green", {0, 255, 0, 255}},
                 {"blue", {0, 0, 255, 255}},      {"yellow", {255, 255, 0, 255}},
                 {"orange", {255, 128, 0, 255}},  {"purple", {160, 32, 240, 255}}};
    for (const auto& named : names) {
        // ParseColor takes the bare value that stands after the equals sign, already decoded, so
        // names can be checked without building a tag around them.
        const auto color = RichTextParser::ParseColor(Utf8::Decode(named.name));
        ASSERT_TRUE(color.has_value()) << named.name;
        EXPECT_EQ(Color32::FromColor(*color), named.color) << named.name;
    }
}

TEST(RichTextParserTest, RichTextOffShowsTagsAsText) {
    const std::u32string text = U"<color=red>x</color>";
    const auto characters = RichTextParser::Parse(text, RichText::Off);
    // All 20 characters are kept: 11 for the opening tag, the x, and 8 for the closing tag.
    ASSERT_EQ(characters.size(), text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        EXPECT_EQ(characters[i].code, text[i]);
        EXPECT_FALSE(characters[i].color.has_value());
    }
}

TEST(RichTextParserTest, CharactersRememberWhereTheyStoodInTheInput) {
    const auto characters = RichTextParser::Parse(U"<color=red>ab</color>c", RichText::On);
    ASSERT_EQ(characters.size(), 3u);
    // Positions count the tags that were removed. The opening tag fills 0 to 10, so a is at 11 and
    // b at 12; the closing tag fills 13 to 20, which puts c at 21.
    EXPECT_EQ(characters[0].sourceIndex, 11u);
    EXPECT_EQ(characters[1].sourceIndex, 12u);
    EXPECT_EQ(characters[2].sourceIndex, 21u);
}

}  // namespace
