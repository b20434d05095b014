/*
 * Follows an AsyncSuccessCallback through its endings, by Success or by Dispose, and checks who
 * hears of the outcome and what the flags say afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/assets/AsyncSuccessCallback.h"

namespace Framework::Assets {
namespace {

TEST(AsyncSuccessCallbackTest, SuccessTellsTheListenerOnceThenOnlyOverwritesTheOutcome) {
    std::vector<bool> heard;
    AsyncSuccessCallback operation([&](bool success) { heard.push_back(success); });
    EXPECT_FALSE(operation.IsDone);
    operation.Success(true);
    EXPECT_TRUE(operation.IsDone);
    EXPECT_TRUE(operation.IsSuccess);
    // A second outcome changes IsSuccess but is not passed on, so a listener may have heard true
    // while the flag now reads false.
    operation.Success(false);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_FALSE(operation.IsSuccess);
}

TEST(AsyncSuccessCallbackTest, DisposeEndsWithoutTellingAnyone) {
    bool heard = false;
    AsyncSuccessCallback operation([&](bool) { heard = true; });
    operation.Dispose();
    EXPECT_TRUE(operation.IsDone);
    // A late result after Dispose must stay unheard, since the operation already counts as done.
    operation.Success(true);
    EXPECT_FALSE(heard);
}

TEST(AsyncSuccessCallbackTest, AddedListenersHearInOrderAndRemovingDropsThem) {
    std::vector<int> heard;
    AsyncSuccessCallback operation;
    operation.AddListener([&](bool) { heard.push_back(1); });
    operation.AddListener([&](bool) { heard.push_back(2); });
    operation.Success(false);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));

    AsyncSuccessCallback removed([&](bool) { heard.push_back(3); });
    // Also drops a listener given to the constructor, not just those added later.
    removed.RemoveListener();
    removed.Success(true);
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace Framework::Assets
