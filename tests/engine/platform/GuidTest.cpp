/*
 * Checks that new Guid values have the version 4 text form and do not repeat, and that Parse and
 * ToString are inverses. The form is judged by a helper written in this test and not by Parse, so
 * an error shared by Parse and ToString cannot hide.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/platform/Guid.h"

namespace {

using namespace Engine;

// xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx with lower-case hexadecimal x and y one of 8, 9, a, b.
bool IsLowerCaseVersion4Text(const std::string& text) {
    // Must come first, as the fixed positions 14 and 19 are read below without a further check.
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The hyphens follow groups of 8, 4, 4 and 4 digits, which puts them at 8, 13, 18 and 23.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return text[14] == '4' && std::string_view("89ab").find(text[19]) != std::string_view::npos;
}

TEST(GuidTest, NewGuidIsLowerCaseHyphenatedVersion4) {
    // The helper is tried first on a wrong version digit, a wrong variant digit and upper-case
    // letters, since a check that accepts everything would prove nothing.
    EXPECT_FALSE(IsLowerCaseVersion4Text("0123abcd-4567-389a-bcde-f0123456789a"));
    EXPECT_FALSE(IsLowerCaseVersion4Text("0123abcd-4567-489a-7cde-f0123456789a"));
    EXPECT_FALSE(IsLowerCaseVersion4Text("0123ABCD-4567-489a-bcde-f0123456789a"));
    for (int i = 0; i < 200; ++i) {
        std::string text = Guid::NewGuid().ToString();
        EXPECT_TRUE(IsLowerCaseVersion4Text(text)) << text;
    }
}

TEST(GuidTest, NewGuidsAreUnique) {
    std::unordered_set<std::string> seen;
    // insert reports false in second when the text was already there.
    for (int i = 0; i < 20000; ++i) EXPECT_TRUE(seen.insert(Guid::NewGuid().ToString()).second);
}

TEST(GuidTest, ParseReadsBackToStringInEitherCase) {
    Guid guid = Guid::NewGuid();
    // Parse returns an optional, and an empty one never equals a Guid, so this also checks that
    // parsing succeeded.
    EXPECT_EQ(Guid::Parse(guid.ToString()), guid);
    std::optional<Guid> upper = Guid::Parse("0123ABCD-4567-489A-BCDE-F0123456789A");
    ASSERT_TRUE(upper.has_value());
    EXPECT_EQ(upper->ToString(), "0123abcd-4567-489a-bcde-f0123456789a");
    // The bytes are stored in the order of the text: the first pair of digits in byte 0 and the
    // last in byte 15.
    EXPECT_EQ(upper->Data()[0], 0x01);
    EXPECT_EQ(upper->Data()[15], 0x9a);
}

TEST(GuidTest, ParseRejectsMalformedText) {
    // After the empty text come missing hyphens, one digit too few, one too many, a wrong
    // separator and a letter that is not hexadecimal.
    for (const char* bad : {"", "0123abcd45674a9abcdef0123456789a", "0123abcd-4567-489a-bcde-f0123456789",
                            "0123abcd-4567-489a-bcde-f0123456789ab", "0123abcd+4567-489a-bcde-f0123456789a",
                            "0123abcg-4567-489a-bcde-f0123456789a"}) {
        EXPECT_FALSE(Guid::Parse(bad).has_value()) << bad;
    }
    EXPECT_TRUE(Guid().IsEmpty());
    EXPECT_FALSE(Guid::NewGuid().IsEmpty());
}

}  // namespace
