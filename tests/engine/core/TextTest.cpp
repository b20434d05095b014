/*
 * Tests the text helpers: placeholder formatting, number output, case handling and excerpts for
 * messages. The cases concentrate on the edges, such as malformed placeholders, letters outside
 * ASCII, and bytes that are not valid UTF-8.
 */
#include <gtest/gtest.h>

#include "engine/core/Error.h"
#include "engine/core/Text.h"

namespace {

using namespace Engine;

TEST(TextTest, CompositeFormatFillsPlaceholdersAndRejectsMalformedOnes) {
    EXPECT_EQ(Text::FormatComposite("Worlds/{0}/Level{1}", {"2", "7"}), "Worlds/2/Level7");
    // Doubled braces stand for literal ones, so the first group reads as "{", the argument, then
    // "}".
    EXPECT_EQ(Text::FormatComposite("{{{0}}} {0}", {"x"}), "{x} x");
    // A positive width pads on the left and a negative one on the right; the format after the
    // colon is accepted but leaves text unchanged.
    EXPECT_EQ(Text::FormatComposite("[{0,3}][{0,-3}][{0:N0}]", {"a"}), "[  a][a  ][a]");
    // "{1}" is well formed but has no argument to refer to, and is rejected like the others.
    for (const char* bad : {"{", "{x}", "}", "{1}", "{-1}", "{0,x}"}) {
        EXPECT_THROW(Text::FormatComposite(bad, {"a"}), ArgumentError) << bad;
    }
}

TEST(TextTest, GeneralNumberIsTheShortestTextThatReadsBack) {
    EXPECT_EQ(Text::GeneralNumber(1.0), "1");
    EXPECT_EQ(Text::GeneralNumber(0.5), "0.5");
    // Has to be handled as a float: widened to double, the same value would need many more digits
    // to read back.
    EXPECT_EQ(Text::GeneralNumber(1.4f), "1.4");
    EXPECT_EQ(Text::GeneralNumber(-3.25), "-3.25");
    EXPECT_EQ(Text::GeneralNumber(0.0), "0");
}

TEST(TextTest, CaseFoldingIsAsciiOnly) {
    EXPECT_TRUE(Text::EqualsIgnoreCase("Worlds/0/World", "worlds/0/world"));
    EXPECT_FALSE(Text::EqualsIgnoreCase("Ñ", "ñ"));
    EXPECT_EQ(Text::ToLowerAscii("AbC"), "abc");
    EXPECT_EQ(Text::Replace("a.b.c", ".", "::"), "a::b::c");
}

TEST(TextTest, CaseFoldFoldsEveryScriptAndKeepsStrayBytes) {
    struct Case {
        const char* text;
        const char* folded;
    };
    // Some literals are split because a hex escape takes in every hex digit that follows: without
    // the break, the A of "AND" would become part of the escape.
    const Case cases[] = {
        {"AbC", "abc"},
        {"\xC3\x91"
         "AND\xC3\x9A",
         "\xC3\xB1"
         "and\xC3\xBA"},                   // ÑANDÚ -> ñandú
        {"\xC3\x89XITO", "\xC3\xA9xito"},  // ÉXITO -> éxito
        {"E\xCC\x81", "\xC3\xA9"},         // E + combining acute -> é
        {"\xCE\xA9MEGA", "\xCF\x89mega"},  // Greek capital omega
        {"Stra\xC3\x9F"
         "E",
         "strasse"},  // ß folds to ss
        {"A\xFF"
         "B\xC3\x91",
         "a\xFF"
         "b\xC3\xB1"},  // a stray byte stays
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text::CaseFold(c.text), c.folded) << c.text;
    }
    // The same word with its cases swapped folds to one text, which is what makes folded text
    // usable for comparison.
    EXPECT_EQ(Text::CaseFold("\xC3\x91o\xC3\xB1O"), Text::CaseFold("\xC3\xB1O\xC3\x91o"));
}

struct ExcerptCase {
    const char* name;
    std::string text;
    size_t limit;
    std::string expected;
};

TEST(TextTest, ExcerptsCutLongTextAtACodePointAndShowStrayBytesAsQuestionMarks) {
    // The limit counts code points and the ellipsis comes on top of it: a limit of 6 keeps six
    // characters of the ten, although they take nine bytes. Each stray byte and each control
    // character becomes one question mark.
    const ExcerptCase cases[] = {
        {"short text is kept", "abc", 80, "abc"},
        {"exactly the limit", std::string(80, 'a'), 80, std::string(80, 'a')},
        {"one past the limit", std::string(81, 'a'), 80, std::string(80, 'a') + "\u2026"},
        {"a huge text", std::string(10 << 20, 'b'), 80, std::string(80, 'b') + "\u2026"},
        {"counts code points, not bytes", "\u00f1and\u00fa\u00f1and\u00fa", 6, "\u00f1and\u00fa\u00f1\u2026"},
        {"never cuts inside a character", "\U0001F600\U0001F600", 1, "\U0001F600\u2026"},
        {"stray bytes",
         "a\xff\xfe"
         "b",
         80, "a??b"},
        {"a truncated sequence", "a\xc3", 80, "a?"},
        {"control characters keep it one line", "a\nb\tc\x1b", 80, "a?b?c?"},
        {"empty", "", 80, ""},
    };
    for (const ExcerptCase& c : cases) {
        EXPECT_EQ(Text::Excerpt(c.text, c.limit), c.expected) << c.name;
    }
    // Without a limit argument, EXCERPT_CHARACTERS applies.
    EXPECT_EQ(Text::Excerpt(std::string(200, 'c')), std::string(Text::EXCERPT_CHARACTERS, 'c') + "\u2026");
}

}  // namespace
