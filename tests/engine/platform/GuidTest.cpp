#include <gtest/gtest.h>

#include <regex>
#include <unordered_set>

#include "engine/platform/Guid.h"

namespace {

using namespace Engine;

TEST(GuidTest, NewGuidIsLowerCaseHyphenatedVersion4) {
    const std::regex format("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    for (int i = 0; i < 200; ++i) {
        std::string text = Guid::NewGuid().ToString();
        ASSERT_EQ(text.size(), 36u);
        EXPECT_TRUE(std::regex_match(text, format)) << text;
    }
}

TEST(GuidTest, NewGuidsAreUnique) {
    std::unordered_set<std::string> seen;
    for (int i = 0; i < 20000; ++i) EXPECT_TRUE(seen.insert(Guid::NewGuid().ToString()).second);
}

TEST(GuidTest, ParseReadsBackToStringInEitherCase) {
    Guid guid = Guid::NewGuid();
    EXPECT_EQ(Guid::Parse(guid.ToString()), guid);
    std::optional<Guid> upper = Guid::Parse("0123ABCD-4567-489A-BCDE-F0123456789A");
    ASSERT_TRUE(upper.has_value());
    EXPECT_EQ(upper->ToString(), "0123abcd-4567-489a-bcde-f0123456789a");
    EXPECT_EQ(upper->Data()[0], 0x01);
    EXPECT_EQ(upper->Data()[15], 0x9a);
}

TEST(GuidTest, ParseRejectsMalformedText) {
    for (const char* bad : {"", "0123abcd45674a9abcdef0123456789a", "0123abcd-4567-489a-bcde-f0123456789",
                            "0123abcd-4567-489a-bcde-f0123456789ab", "0123abcd+4567-489a-bcde-f0123456789a",
                            "0123abcg-4567-489a-bcde-f0123456789a"}) {
        EXPECT_FALSE(Guid::Parse(bad).has_value()) << bad;
    }
    EXPECT_TRUE(Guid().IsEmpty());
    EXPECT_FALSE(Guid::NewGuid().IsEmpty());
}

}  // namespace
