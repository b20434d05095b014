/*
 * Checks the two-way mapping between easing names and their stored numbers. Names from a
 * handwritten list are looked up and compared with their list position, then the shared name table
 * is walked and each row taken from value to name and from number to value. Misses must give an
 * empty optional or an empty name.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/tweens/EquationEnum.h"

namespace Framework::Tweens {
namespace {

// The stored numbers, written out: 0..31 in this order, then the two back variants.
constexpr const char* CONTIGUOUS[] = {
    "Linear",          "BackEaseIn",    "BackEaseOut",    "BackEaseInOut",    "BounceEaseIn", "BounceEaseOut",
    "BounceEaseInOut", "CircEaseIn",    "CircEaseOut",    "CircEaseInOut",    "CubicEaseIn",  "CubicEaseOut",
    "CubicEaseInOut",  "ElasticEaseIn", "ElasticEaseOut", "ElasticEaseInOut", "ExpoEaseIn",   "ExpoEaseOut",
    "ExpoEaseInOut",   "QuadEaseIn",    "QuadEaseOut",    "QuadEaseInOut",    "QuartEaseIn",  "QuartEaseOut",
    "QuartEaseInOut",  "QuintEaseIn",   "QuintEaseOut",   "QuintEaseInOut",   "SineEaseIn",   "SineEaseOut",
    "SineEaseInOut",   "Custom",
};

TEST(EquationEnumTest, NamesCarryTheirStoredNumbers) {
    // The list index is the expected number, so moving an entry in the list changes what is
    // tested.
    for (int32_t value = 0; value < 32; ++value) {
        auto equation = EquationFromName(CONTIGUOUS[value]);
        // An assertion rather than an expectation, because the next line dereferences the
        // optional.
        ASSERT_TRUE(equation.has_value()) << CONTIGUOUS[value];
        EXPECT_EQ(static_cast<int32_t>(*equation), value) << CONTIGUOUS[value];
    }
    EXPECT_EQ(EquationFromName("BackEaseOut_Strong"), static_cast<EquationEnum>(201));
    EXPECT_EQ(EquationFromName("BackEaseOut_Quick"), static_cast<EquationEnum>(202));
}

TEST(EquationEnumTest, TableHoldsEveryEquationOnceAndRoundTrips) {
    std::set<std::string_view> names;
    std::set<EquationEnum> values;
    for (const auto& [name, value] : EQUATION_NAMES) {
        names.insert(name);
        values.insert(value);
        EXPECT_EQ(EquationName(value), name);
        EXPECT_EQ(EquationFromValue(static_cast<int32_t>(value)), value);
    }
    // 0..31 and the two back variants.
    EXPECT_EQ(names.size(), 34u);
    // Sets drop repeats, so these counts are of distinct names and distinct values.
    EXPECT_EQ(values.size(), 34u);
}

TEST(EquationEnumTest, UnknownNamesAndNumbersFindNothing) {
    for (const char* name : {"linear", "QuadEaseInout", "", "BackEaseOutStrong", "32"}) {
        EXPECT_FALSE(EquationFromName(name).has_value()) << name;
    }
    // 32 lies just past the contiguous run, 200 and 203 on either side of the pair 201 and 202.
    for (int32_t value : {32, 200, 203, -1}) {
        EXPECT_FALSE(EquationFromValue(value).has_value()) << value;
        EXPECT_TRUE(EquationName(static_cast<EquationEnum>(value)).empty()) << value;
    }
}

}  // namespace
}  // namespace Framework::Tweens
