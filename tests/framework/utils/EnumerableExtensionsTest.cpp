/*
 * Checks that SafeArrayForEach walks a container from its last entry to its first, skips absent
 * entries and accepts a null container pointer. The backward order is what lets a callback shrink
 * the list during the walk: removing the current entry shifts only entries already visited. The
 * last two tests rely on this.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/utils/EnumerableExtensions.h"

namespace Framework::Utils {
namespace {

TEST(EnumerableExtensionsTest, VisitsFromTheLastEntryToTheFirst) {
    std::vector<int> values{1, 2, 3, 0};
    std::vector<int> seen;
    EnumerableExtensions::SafeArrayForEach(values, [&](int value) { seen.push_back(value); });
    // Zero is a value, not an absent entry.
    EXPECT_EQ(seen, (std::vector<int>{0, 3, 2, 1}));
}

// The callbacks dereference what they get without a check, so a null handle or empty optional
// passed on to them would be undefined behaviour.
TEST(EnumerableExtensionsTest, SkipsAbsentEntries) {
    auto a = std::make_shared<std::string>("a");
    auto c = std::make_shared<std::string>("c");
    std::vector<std::shared_ptr<std::string>> handles{a, nullptr, c, nullptr};
    std::vector<std::string> seen;
    EnumerableExtensions::SafeArrayForEach(
        handles, [&](const std::shared_ptr<std::string>& s) { seen.push_back(*s); });
    EXPECT_EQ(seen, (std::vector<std::string>{"c", "a"}));

    std::vector<std::optional<int>> optionals{1, std::nullopt, 3};
    std::vector<int> values;
    EnumerableExtensions::SafeArrayForEach(optionals,
                                           [&](const std::optional<int>& v) { values.push_back(*v); });
    EXPECT_EQ(values, (std::vector<int>{3, 1}));
}

TEST(EnumerableExtensionsTest, AnAbsentArrayVisitsNothing) {
    std::vector<int>* absent = nullptr;
    int calls = 0;
    EnumerableExtensions::SafeArrayForEach(absent, [&](int) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(EnumerableExtensionsTest, EntriesCanBeChangedThroughTheCallback) {
    std::vector<int> values{1, 2, 3};
    // Taking int& works only if the callback receives the stored element itself; with a copy the
    // vector would keep 1, 2, 3.
    EnumerableExtensions::SafeArrayForEach(values, [](int& value) { value *= 10; });
    EXPECT_EQ(values, (std::vector<int>{10, 20, 30}));
}

TEST(EnumerableExtensionsTest, CallbackMayRemoveItsOwnEntry) {
    std::vector<std::shared_ptr<int>> list;
    for (int i = 0; i < 4; ++i) list.push_back(std::make_shared<int>(i));
    std::vector<int> seen;
    EnumerableExtensions::SafeArrayForEach(list, [&](const std::shared_ptr<int>& entry) {
        seen.push_back(*entry);
        // The list gives up its shared_ptr here, and no other owner exists in the test, so the
        // walk itself must hold the entry for the second read to be valid.
        std::erase(list, entry);
        // The entry stays valid after its removal from the list.
        seen.push_back(*entry);
    });
    EXPECT_EQ(seen, (std::vector<int>{3, 3, 2, 2, 1, 1, 0, 0}));
    EXPECT_TRUE(list.empty());
}

TEST(EnumerableExtensionsTest, CallbackMayRemoveSeveralEntriesAtTheEnd) {
    std::vector<int> list{0, 1, 2, 3, 4, 5};
    std::vector<int> seen;
    // After 5 is visited at index 5, the list holds only 0 and 1. Indices 4, 3 and 2 no longer
    // exist, so the walk has to check the current size and resume at index 1.
    EnumerableExtensions::SafeArrayForEach(list, [&](int value) {
        seen.push_back(value);
        if (value == 5) list.resize(2);  // drops 2, 3, 4 before their turn
    });
    EXPECT_EQ(seen, (std::vector<int>{5, 1, 0}));
}

}  // namespace
}  // namespace Framework::Utils
