/*
 * Tests the Result type, which carries either a value or an error text, through two small fallible
 * helpers. One parses a number, and the other chains it over a list, adding context to a failure
 * before passing it on. The rest covers move-only values and the assertion on reading the value of
 * a failure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace {

using namespace Engine;

Result<int> Parse(const std::string& text) {
    // The check has to come before stoi, which would read "4x" as 4 and throw on empty text.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return Failure("\"" + text + "\" is not a number");
    }
    return std::stoi(text);
}

// Passes a failure on with context, the way callers chain fallible steps.
Result<void> ParseAll(const std::vector<std::string>& texts, int& sum) {
    for (const std::string& text : texts) {
        Result<int> value = Parse(text);
        // Returns at the first failure; whatever was added before it stays in sum.
        if (!value) return Failure("Cannot add: " + value.Error());
        sum += *value;
    }
    return {};
}

TEST(ResultTest, HoldsEitherTheValueOrTheErrorText) {
    Result<int> good = Parse("42");
    ASSERT_TRUE(good.Ok());
    EXPECT_TRUE(static_cast<bool>(good));
    EXPECT_EQ(*good, 42);
    // Error may also be read on success, and is then empty.
    EXPECT_TRUE(good.Error().empty());
    EXPECT_EQ(good, 42);
    EXPECT_FALSE(good == 41);

    Result<int> bad = Parse("4x");
    EXPECT_FALSE(bad.Ok());
    EXPECT_FALSE(static_cast<bool>(bad));
    EXPECT_EQ(bad.Error(), "\"4x\" is not a number");
    EXPECT_FALSE(bad == 0);  // a failure equals no value, not even the default
    EXPECT_EQ(bad.ValueOr(-1), -1);
    EXPECT_EQ(good.ValueOr(-1), 42);
}

TEST(ResultTest, VoidResultsChainFailuresWithContext) {
    int sum = 0;
    Result<void> all = ParseAll({"1", "2", "3"}, sum);
    EXPECT_TRUE(all.Ok());
    EXPECT_TRUE(all.Error().empty());
    EXPECT_EQ(sum, 6);

    sum = 0;
    Result<void> broken = ParseAll({"1", "", "3"}, sum);
    EXPECT_FALSE(broken.Ok());
    EXPECT_EQ(broken.Error(), "Cannot add: \"\" is not a number");
    EXPECT_EQ(sum, 1);  // stopped at the failing step
}

TEST(ResultTest, MoveOnlyValuesAreHandedOut) {
    Result<std::unique_ptr<std::string>> made = std::make_unique<std::string>("text");
    ASSERT_TRUE(made.Ok());
    EXPECT_EQ(made->get()->size(), 4u);
    // Value is called on an rvalue so that the pointer can be moved out; a unique_ptr cannot be
    // copied.
    std::unique_ptr<std::string> taken = std::move(made).Value();
    EXPECT_EQ(*taken, "text");

    Result<std::unique_ptr<std::string>> none = Failure("nothing");
    EXPECT_EQ(std::move(none).ValueOr(nullptr), nullptr);
}

TEST(ResultDeathTest, ReadingTheValueOfAFailureIsAnAssertion) {
    Result<int> bad = Failure("no value");
    // The statement runs in a child process that must die, and its error output must match the
    // given pattern.
    EXPECT_DEATH(static_cast<void>(bad.Value()), "failed result");
}

}  // namespace
