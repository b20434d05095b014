/*
 * Checks the helpers that call a callback or dispose an object only when there is one. Each is
 * tried on several kinds of handle: std::function, Delegate and a function pointer for SafeCall,
 * shared, unique and raw pointers for SafeDispose. SafeDispose returns an empty handle, which the
 * caller assigns back to its variable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Delegate.h"
#include "framework/utils/ActionExtensions.h"

namespace Framework::Utils {
namespace {

TEST(ActionExtensionsTest, SafeCallCallsAPresentCallbackWithItsArguments) {
    int received = 0;
    std::function<void(int)> function = [&](int value) { received = value; };
    ActionExtensions::SafeCall(function, 7);
    EXPECT_EQ(received, 7);

    Engine::Delegate<void(int)> delegate = [&](int value) { received = value * 2; };
    ActionExtensions::SafeCall(delegate, 4);
    EXPECT_EQ(received, 8);
}

TEST(ActionExtensionsTest, SafeCallSkipsAMissingCallback) {
    std::function<void()> function;
    Engine::Delegate<void(int)> delegate;
    void (*pointer)() = nullptr;
    // Calling any of these would throw (std::function) or crash.
    EXPECT_NO_THROW(ActionExtensions::SafeCall(function));
    EXPECT_NO_THROW(ActionExtensions::SafeCall(delegate, 1));
    EXPECT_NO_THROW(ActionExtensions::SafeCall(pointer));
}

// The count lives outside the object, so it can still be read after a smart pointer has destroyed
// the object.
struct Disposable {
    int* disposals;
    void Dispose() { ++*disposals; }
};

TEST(ActionExtensionsTest, SafeDisposeDisposesAPresentObjectOnceAndReturnsNone) {
    int disposals = 0;
    auto shared = std::make_shared<Disposable>(Disposable{&disposals});
    // The second owner keeps the object alive, so the count must come from a Dispose call and not
    // from destruction.
    std::shared_ptr<Disposable> held = shared;
    held = ActionExtensions::SafeDispose(held);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(disposals, 1);

    auto owned = std::make_unique<Disposable>(Disposable{&disposals});
    owned = ActionExtensions::SafeDispose(owned);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(disposals, 2);

    // This object is on the stack, so SafeDispose may call Dispose through a raw pointer but must
    // not delete it.
    Disposable plain{&disposals};
    Disposable* pointer = &plain;
    pointer = ActionExtensions::SafeDispose(pointer);
    EXPECT_EQ(pointer, nullptr);
    EXPECT_EQ(disposals, 3);
}

TEST(ActionExtensionsTest, SafeDisposeOfNoneDoesNothing) {
    std::shared_ptr<Disposable> none;
    none = ActionExtensions::SafeDispose(none);
    EXPECT_EQ(none, nullptr);
}

}  // namespace
}  // namespace Framework::Utils
