/*
 * Pins down two levels of bundle name checking and the text form of the 128-bit hash. A safe name
 * stays inside its folder; a canonical name must also keep to a narrower set of characters, so in
 * this table each canonical name is safe but not the reverse.
 */
#include <gtest/gtest.h>

#include "engine/bundles/BundleName.h"
#include "engine/bundles/Hash128.h"

namespace Engine {
namespace {

TEST(BundleNameTest, NamesThatWouldLeaveTheirFolderAreRefused) {
    struct Case {
        std::string name;
        bool safe;
        bool canonical;
        const char* reason;
    };
    // "Worlds/0" and "a b" separate the two levels: both are safe, yet a capital or a space makes
    // them non-canonical. The last name is built with an explicit length of 3, because a plain
    // literal would end at the NUL and test only "a".
    const std::vector<Case> cases = {
        {"samples/gallery", true, true, ""},
        {"samples/greeting.en", true, true, ""},
        {"worlds/0/level_1-b", true, true, ""},
        {"Worlds/0", true, false, "may only use"},
        {"a b", true, false, "may only use"},
        {"", false, false, "empty"},
        {"/etc/passwd", false, false, "absolute"},
        {"../up", false, false, "leaves its folder"},
        {"a/../../up", false, false, "leaves its folder"},
        {"a/./b", false, false, "leaves its folder"},
        {"a//b", false, false, "empty folder"},
        {"a/", false, false, "empty folder"},
        {"a\\b", false, false, "backslash"},
        {std::string("a\0b", 3), false, false, "NUL"},
    };
    for (const Case& test : cases) {
        Result<void> safe = BundleName::IsSafe(test.name);
        EXPECT_EQ(safe.Ok(), test.safe) << test.name;
        Result<void> canonical = BundleName::IsCanonical(test.name);
        EXPECT_EQ(canonical.Ok(), test.canonical) << test.name;
        if (!test.canonical) {
            // The reason may come from either check, so both messages are searched together.
            EXPECT_NE((safe.Error() + canonical.Error()).find(test.reason), std::string::npos) << test.name;
        }
    }
}

TEST(Hash128Test, TextFormRoundTripsAndRefusesMalformedText) {
    std::optional<Hash128> hash = Hash128::Parse("9E107D9D372BB6826BD81D3542A419D6");
    ASSERT_TRUE(hash);
    EXPECT_TRUE(hash->IsValid());
    EXPECT_EQ(hash->ToString(), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(Hash128::Parse(hash->ToString()), hash);
    // Too short, one digit too long at 33, and the right length with a "g" that is no hex digit.
    for (const char* bad :
         {"", "9e107d9d", "9e107d9d372bb6826bd81d3542a419d6a", "9e107d9d372bb6826bd81d3542a419dg"}) {
        EXPECT_FALSE(Hash128::Parse(bad)) << bad;
    }
    // A default hash still prints as 32 digits, so validity has to be asked for and can't be read
    // from the length of the text.
    EXPECT_FALSE(Hash128().IsValid());
    EXPECT_EQ(Hash128().ToString(), std::string(32, '0'));
}

}  // namespace
}  // namespace Engine
