/*
 * Tests the service that tracks running asynchronous operations on its own, with hand-made
 * callbacks in place of real loads. Operations are added, some are completed, and the tests then
 * compare whether one is alive, how many remain and how many were added in total.
 */
#include <gtest/gtest.h>

#include "framework/assets/LoadingSpinnerService.h"

namespace {

using Framework::Assets::AsyncSuccessCallback;
using Framework::Assets::LoadingSpinnerService;

TEST(LoadingSpinnerService, AliveWhileAnyOperationRunsAndDoneOnesArePruned) {
    struct Case {
        std::vector<bool> done;
        bool alive;
        size_t remaining;
    } cases[] = {
        {{}, false, 0},
        {{false}, true, 1},
        {{true}, false, 0},
        {{true, false, true}, true, 1},
        {{false, true, false}, true, 2},
        {{true, true, true}, false, 0},
    };
    for (const Case& c : cases) {
        LoadingSpinnerService service;
        std::vector<std::shared_ptr<AsyncSuccessCallback>> operations;
        for (bool done : c.done) {
            operations.push_back(std::make_shared<AsyncSuccessCallback>());
            // Added while still running and completed afterwards, so the service has to notice the
            // completion itself.
            service.Add(operations.back());
            if (done) operations.back()->Success(true);
        }
        EXPECT_EQ(service.IsAnyAsyncProcessAlive(), c.alive);
        EXPECT_EQ(service.Count(), c.remaining);
        // The total does not shrink with pruning: for {true, false, true} one operation remains,
        // but the added count is still 3.
        EXPECT_EQ(service.AddedCount(), c.done.size());
    }
}

TEST(LoadingSpinnerService, KillingDropsEveryOperationWithoutTellingItsListener) {
    LoadingSpinnerService service;
    int told = 0;
    auto first = std::make_shared<AsyncSuccessCallback>([&](bool) { ++told; });
    auto second = std::make_shared<AsyncSuccessCallback>([&](bool) { ++told; });
    service.Add(first);
    service.Add(second);
    service.Add(nullptr);
    EXPECT_EQ(service.Count(), 2u) << "none is not an operation";
    service.KillAllProcesses();
    EXPECT_EQ(service.Count(), 0u);
    EXPECT_TRUE(first->IsDone && second->IsDone);
    // A result that arrives after the kill must be swallowed, so the listeners' count stays 0.
    first->Success(true);
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(service.IsAnyAsyncProcessAlive());
}

}  // namespace
