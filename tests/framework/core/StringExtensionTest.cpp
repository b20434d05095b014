/*
 * Checks with a table of cases that Split cuts a text at each separator and keeps empty pieces, so
 * n cuts give n + 1 pieces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/StringExtension.h"

namespace Framework::Utils {
namespace {

struct SplitCase {
    std::string text;
    std::string separator;
    std::vector<std::string> pieces;
};

class StringExtensionSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(StringExtensionSplitTest, SplitsAtEveryOccurrenceKeepingEmptyPieces) {
    EXPECT_EQ(StringExtension::Split(GetParam().text, GetParam().separator), GetParam().pieces)
        << "\"" << GetParam().text << "\" at \"" << GetParam().separator << "\"";
}

// Matches are taken from the left without overlap: "aaa" at "aa" is cut once, into "" and "a". An
// empty text gives one empty piece, and an empty separator returns the text whole.
INSTANTIATE_TEST_SUITE_P(
    Table, StringExtensionSplitTest,
    ::testing::Values(SplitCase{"a,b,c", ",", {"a", "b", "c"}}, SplitCase{"a,,b", ",", {"a", "", "b"}},
                      SplitCase{",a,", ",", {"", "a", ""}}, SplitCase{"", ",", {""}},
                      SplitCase{",", ",", {"", ""}}, SplitCase{"abc", ",", {"abc"}},
                      SplitCase{"A > 1 && B < 2", " && ", {"A > 1", "B < 2"}},
                      SplitCase{" && ", " && ", {"", ""}}, SplitCase{"A &&B", " && ", {"A &&B"}},
                      SplitCase{"aaa", "aa", {"", "a"}}, SplitCase{"aaaa", "aa", {"", "", ""}},
                      SplitCase{"x  y", " ", {"x", "", "y"}}, SplitCase{"abc", "", {"abc"}},
                      SplitCase{"é|ü|", "|", {"é", "ü", ""}}));

}  // namespace
}  // namespace Framework::Utils
