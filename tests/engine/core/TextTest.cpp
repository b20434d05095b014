#include <gtest/gtest.h>

#include "engine/core/Error.h"
#include "engine/core/Text.h"

namespace {

using namespace Engine;

TEST(TextTest, CompositeFormatFillsPlaceholdersAndRejectsMalformedOnes) {
    EXPECT_EQ(Text::FormatComposite("Worlds/{0}/Level{1}", {"2", "7"}), "Worlds/2/Level7");
    EXPECT_EQ(Text::FormatComposite("{{{0}}} {0}", {"x"}), "{x} x");
    EXPECT_EQ(Text::FormatComposite("[{0,3}][{0,-3}][{0:N0}]", {"a"}), "[  a][a  ][a]");
    for (const char* bad : {"{", "{x}", "}", "{1}", "{-1}", "{0,x}"}) {
        EXPECT_THROW(Text::FormatComposite(bad, {"a"}), ArgumentError) << bad;
    }
}

TEST(TextTest, GeneralNumberIsTheShortestTextThatReadsBack) {
    EXPECT_EQ(Text::GeneralNumber(1.0), "1");
    EXPECT_EQ(Text::GeneralNumber(0.5), "0.5");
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

}  // namespace
