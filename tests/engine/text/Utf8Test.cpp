/*
 * Runs the UTF-8 decoder over a table of byte strings, then checks the encoder by a round trip. A
 * table row pairs raw bytes with the code points they should decode to, and one parameterised test
 * compares the two. Ill-formed input is expected to come back as replacement characters in its
 * place, with the good bytes around it kept.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "engine/text/Utf8.h"

namespace {

using namespace Engine;

struct DecodeCase {
    // Built from a literal, a string ends at its first NUL, so the row that holds one has to pass
    // the length 3 itself.
    const char* name;
    std::string bytes;
    std::u32string expected;
};

class Utf8DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecodeTest, DecodesOrReplacesEachIllFormedSequenceOnce) {
    EXPECT_EQ(Utf8::Decode(GetParam().bytes), GetParam().expected) << GetParam().name;
}

constexpr char32_t R = Utf8::REPLACEMENT_CHARACTER;

// Literals are split after a hex escape because a following "b" or "A" would be read as a further
// hex digit. E2 82 is a valid start cut short and gives one R, while 80 cannot follow E0, so E0 80
// AF gives three.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8DecodeTest,
    ::testing::Values(DecodeCase{"ascii", "abc", U"abc"},
                      DecodeCase{"two bytes",
                                 "a\xC3\xB1"
                                 "b",
                                 U"añb"},
                      DecodeCase{"three bytes", "\xE2\x82\xAC", U"€"},
                      DecodeCase{"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
                      DecodeCase{"stray continuation",
                                 "a\x80"
                                 "b",
                                 {U'a', R, U'b'}},
                      DecodeCase{"invalid lead", "\xFF\xFE", {R, R}},
                      DecodeCase{"truncated at the end", "a\xC3", {U'a', R}},
                      DecodeCase{"truncated three-byte form is one unit", "\xE2\x82", {R}},
                      DecodeCase{"truncated before ascii",
                                 "\xE2\x82"
                                 "A",
                                 {R, U'A'}},
                      DecodeCase{"overlong two bytes", "\xC0\xAF", {R, R}},
                      DecodeCase{"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
                      DecodeCase{"surrogate", "\xED\xA0\x80", {R, R, R}},
                      DecodeCase{"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
                      DecodeCase{"nul kept", std::string("a\0b", 3), std::u32string(U"a\0b", 3)}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) {
        // gtest takes only letters, digits and underscores in a parameter name, so "two bytes"
        // becomes "two_bytes". Names must still differ after this.
        std::string name = info.param.name;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(Utf8Test, EncodeReadsBackAndReplacesWhatCannotBeEncoded) {
    const std::u32string text = U"¡Mañana! € \U0001F600 z";
    EXPECT_EQ(Utf8::Decode(Utf8::Encode(text)), text);
    // A surrogate and a value past U+10FFFF each become EF BF BD, which is U+FFFD in UTF-8.
    EXPECT_EQ(Utf8::Encode(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
