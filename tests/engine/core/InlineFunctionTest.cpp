/*
 * Checks that InlineFunction calls lambdas, bound members and free functions alike, that its
 * capacity is known at compile time, and that a callable may destroy its own holder while it runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/InlineFunction.h"

namespace {

using Engine::InlineFunction;

struct Counter {
    int total = 0;
    void Add(int value) { total += value; }
    static int Twice(int value) { return value * 2; }
};

int Negate(int value) {
    return -value;
}

TEST(InlineFunctionTest, HoldsLambdasMemberAndFreeFunctions) {
    Counter counter;
    InlineFunction<void(int)> lambda = [&counter](int v) { counter.Add(v * 10); };
    auto member = InlineFunction<void(int)>::Bind<&Counter::Add>(&counter);
    auto free = InlineFunction<int(int)>::Bind<&Negate>();
    // The two captures exceed the default capacity, so the same lambda is held below with a
    // capacity of 2.
    static_assert(!InlineFunction<int(int)>::FITS<decltype([a = 3, b = 4L](int v) { return v * a + b; })>);
    InlineFunction<int(int), 2> wide = [a = 3, b = 4L](int v) { return v * a + static_cast<int>(b); };

    lambda(1);
    member(2);
    // The lambda adds 1 times 10 and the bound member adds 2.
    EXPECT_EQ(counter.total, 12);
    EXPECT_EQ(free(5), -5);
    EXPECT_EQ(wide(2), 10);
    EXPECT_EQ(member.FirstWord(), &counter);
    EXPECT_FALSE(InlineFunction<void(int)>());
    EXPECT_TRUE(lambda);
}

TEST(InlineFunctionTest, ACallKeepsItsStateWhenTheHolderIsDroppedMidCall) {
    int seen = 0;
    struct Holder {
        std::optional<InlineFunction<void(), 2>> function;
    };
    auto holder = std::make_unique<Holder>();
    int* target = &seen;
    Holder* self = holder.get();
    holder->function = [target, self] {
        // This destroys the stored function during its own call, so the call has to run on state
        // kept outside the holder for the next line to read its captures.
        self->function.reset();  // the slot holding this callable goes
        *target += 1;            // the captures are still readable
    };
    // This reference dangles once the call has returned, so the checks below go through the holder
    // instead.
    InlineFunction<void(), 2>& held = *holder->function;
    held();
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(holder->function.has_value());
}

}  // namespace
