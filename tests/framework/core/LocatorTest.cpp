/*
 * Checks a process-wide service registry that maps a type to an instance, a factory or a type to
 * build. Tests register one of these and then call Get, which hands out the stored instance or
 * makes one and, unless the entry is transient, keeps it. Unregister disposes the instance but
 * remembers what type to build, while Reset forgets the entry. Entries are static and outlive a
 * test, so the fixture resets them, along with the construction counters, on both sides of each
 * test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/SharedObject.h"
#include "framework/core/Locator.h"

namespace {

using namespace Framework;

class IGreetingService {
    ENGINE_INTERFACE(IGreetingService)
public:
    virtual ~IGreetingService() = default;
    virtual int Greet() const = 0;
};

// Can be disposed, which Unregister requires, and records it in a flag instead of freeing
// anything, so a test that still holds the pointer can look afterwards.
class GreetingService : public Engine::SharedObject, public IGreetingService, public IDisposable {
    ENGINE_TYPE(GreetingService, Engine::SharedObject, IGreetingService)
public:
    // Also counts derived instances, because their construction runs this constructor too.
    static inline int constructed = 0;
    GreetingService() { ++constructed; }
    int Greet() const override { return 1; }
    void Dispose() override { disposed = true; }
    bool disposed = false;
};

// Answers 2 where its base answers 1, so Greet tells which class was really built.
class LoudGreetingService : public GreetingService {
    ENGINE_TYPE(LoudGreetingService, GreetingService)
public:
    int Greet() const override { return 2; }
};

class UnrelatedService : public Engine::SharedObject {
    ENGINE_TYPE(UnrelatedService, Engine::SharedObject)
};

struct NavigationService {
    static inline int constructed = 0;
    NavigationService() { ++constructed; }
};

// Not disposable, which makes it the failing case for Unregister.
struct PlainService {};

class IMissing {
    ENGINE_INTERFACE(IMissing)
public:
    virtual ~IMissing() = default;
    virtual void Run() = 0;
};

class LocatorTest : public testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    // Has to name each type that a test uses as a key; one that is left out would carry its entry
    // over into the next test.
    static void ResetAll() {
        Locator::Reset<IGreetingService>();
        Locator::Reset<GreetingService>();
        Locator::Reset<NavigationService>();
        Locator::Reset<PlainService>();
        Locator::Reset<IMissing>();
        GreetingService::constructed = 0;
        NavigationService::constructed = 0;
    }
};

TEST_F(LocatorTest, ANeverRegisteredConcreteTypeIsCreatedOnceAtTheFirstGet) {
    // Asking whether an entry exists must not create it; only the Get below does.
    EXPECT_FALSE(Locator::Exists<NavigationService>());
    auto first = Locator::Get<NavigationService>();
    EXPECT_TRUE(Locator::Exists<NavigationService>());
    auto second = Locator::Get<NavigationService>();
    EXPECT_EQ(first, second);
    EXPECT_EQ(NavigationService::constructed, 1);
}

TEST_F(LocatorTest, ANeverRegisteredInterfaceFailsAndStoresNothing) {
    EXPECT_THROW(Locator::Get<IMissing>(), Engine::TypeError);
    EXPECT_FALSE(Locator::Exists<IMissing>());
    // The second request must fail in the same way, which shows that the first left no half-made
    // entry.
    EXPECT_THROW(Locator::Get<IMissing>(), Engine::TypeError);
}

TEST_F(LocatorTest, RegisteringAnInstanceReplacesTheStoredOneWithoutDisposingIt) {
    auto created = Locator::Get<GreetingService>();
    auto replacement = std::make_shared<LoudGreetingService>();
    Locator::Register<GreetingService>(replacement);
    EXPECT_EQ(Locator::Get<GreetingService>(), replacement);
    // Replacing differs from Unregister: the old instance may still be in use by whoever fetched
    // it, as it is here, and is left alone.
    EXPECT_FALSE(created->disposed);
}

TEST_F(LocatorTest, AnInstanceRegisteredUnderAnInterfaceIsFoundThroughIt) {
    auto service = std::make_shared<GreetingService>();
    EXPECT_FALSE(Locator::Exists<IGreetingService>());
    Locator::Register<IGreetingService>(service);
    EXPECT_TRUE(Locator::Exists<IGreetingService>());
    EXPECT_EQ(Locator::Get<IGreetingService>().get(), service.get());
}

TEST_F(LocatorTest, ARegisteredTypeIsConstructedOnTheFirstGetAndKept) {
    Locator::Register<IGreetingService, LoudGreetingService>();
    EXPECT_TRUE(Locator::Exists<IGreetingService>());
    // Registering a type builds nothing yet; the single construction counted at the end comes from
    // the first Get.
    EXPECT_EQ(GreetingService::constructed, 0);
    auto first = Locator::Get<IGreetingService>();
    EXPECT_EQ(first->Greet(), 2);
    EXPECT_EQ(Locator::Get<IGreetingService>(), first);
    EXPECT_EQ(GreetingService::constructed, 1);
}

TEST_F(LocatorTest, TransientEntriesBuildANewInstanceEveryTimeUnlessOneWasStored) {
    Locator::Register<IGreetingService, GreetingService>(true);
    auto a = Locator::Get<IGreetingService>();
    auto b = Locator::Get<IGreetingService>();
    // Both instances are still held, so the second can't reuse the address of the first and the
    // comparison is reliable.
    EXPECT_NE(a, b);

    auto stored = std::make_shared<GreetingService>();
    // A stored instance wins over the transient flag set earlier, so both requests below return
    // it.
    Locator::Register<IGreetingService>(stored);
    EXPECT_EQ(Locator::Get<IGreetingService>().get(), stored.get());
    EXPECT_EQ(Locator::Get<IGreetingService>().get(), stored.get());
}

TEST_F(LocatorTest, AFactoryTakesPrecedenceAndAloneLeavesTheTypeUnknown) {
    int calls = 0;
    // The flag makes the factory run on each Get, hence two calls. A factory says nothing about
    // the type to build, so Exists stays false.
    Locator::Register<IGreetingService>(
        [&] {
            ++calls;
            return std::make_shared<LoudGreetingService>();
        },
        true);
    EXPECT_FALSE(Locator::Exists<IGreetingService>());
    Locator::Get<IGreetingService>();
    Locator::Get<IGreetingService>();
    EXPECT_EQ(calls, 2);

    // Without the flag, the factory's first result is kept: two requests add a single call, from 2
    // to 3.
    Locator::Register<IGreetingService>([&] {
        ++calls;
        return std::make_shared<LoudGreetingService>();
    });
    auto kept = Locator::Get<IGreetingService>();
    EXPECT_EQ(Locator::Get<IGreetingService>(), kept);
    EXPECT_EQ(calls, 3);
}

TEST_F(LocatorTest, ATypeGivenAtRunTimeIsBuiltFromItsDescriptorAndMustBeAT) {
    Locator::Register<IGreetingService>(LoudGreetingService::StaticType());
    EXPECT_EQ(Locator::Get<IGreetingService>()->Greet(), 2);

    Locator::Reset<IGreetingService>();
    // Registering a type that doesn't fit is accepted; the mismatch comes to light at Get, when
    // the object would be built.
    Locator::Register<IGreetingService>(UnrelatedService::StaticType());
    EXPECT_THROW(Locator::Get<IGreetingService>(), Engine::TypeError);

    Locator::Reset<IGreetingService>();
    Locator::Register<IGreetingService>(IMissing::StaticType());  // an interface has nothing to build
    EXPECT_THROW(Locator::Get<IGreetingService>(), Engine::TypeError);
}

// Registers the same class in three ways, each of which hides it behind a different static type,
// and checks that the registry remembers the run-time class in each case.
TEST_F(LocatorTest, AfterUnregisterTheRunTimeTypeIsBuiltAfreshWithoutFurtherRegistration) {
    struct Case {
        const char* name;
        std::function<void()> registerService;
    };
    const Case cases[] = {
        {"instance through an interface pointer",
         [] {
             std::shared_ptr<IGreetingService> service = std::make_shared<LoudGreetingService>();
             Locator::Register<IGreetingService>(service);
         }},
        {"instance of a derived type through its base",
         [] {
             std::shared_ptr<GreetingService> service = std::make_shared<LoudGreetingService>();
             Locator::Register<IGreetingService>(service);
         }},
        {"type given at run time",
         [] { Locator::Register<IGreetingService>(LoudGreetingService::StaticType()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case stored, so each case depends on its own registration
        // alone.
        Locator::Reset<IGreetingService>();
        c.registerService();
        std::shared_ptr<IGreetingService> first = Locator::Get<IGreetingService>();
        Locator::Unregister<IGreetingService>();
        // The pointer taken before Unregister keeps the object alive, so its flag can still be
        // read here.
        EXPECT_TRUE(dynamic_cast<GreetingService&>(*first).disposed);

        // Read after Unregister and before the next Get, so the difference counts just the fresh
        // instance.
        int constructedBefore = GreetingService::constructed;
        std::shared_ptr<IGreetingService> fresh = Locator::Get<IGreetingService>();
        EXPECT_NE(fresh.get(), first.get());
        EXPECT_EQ(GreetingService::constructed, constructedBefore + 1);
        EXPECT_EQ(fresh->Greet(), 2);  // the run-time type, not the interface or the base
        EXPECT_EQ(Locator::Get<IGreetingService>(), fresh);
    }
}

TEST_F(LocatorTest, UnregisterDisposesAndALaterGetBuildsAFreshInstance) {
    auto first = std::make_shared<GreetingService>();
    Locator::Register<IGreetingService>(first);
    Locator::Unregister<IGreetingService>();
    EXPECT_TRUE(first->disposed);
    // The entry still exists after Unregister because the type was learned from the instance; that
    // is what lets the next Get build a new one.
    EXPECT_TRUE(Locator::Exists<IGreetingService>());
    auto fresh = Locator::Get<IGreetingService>();
    EXPECT_NE(fresh.get(), first.get());
    EXPECT_EQ(fresh->Greet(), 1);
}

TEST_F(LocatorTest, UnregisterDropsTheFactoryButKeepsTheType) {
    Locator::Register<IGreetingService, GreetingService>();
    // The factory is put on top of the type registered above and takes precedence, so Greet gives
    // 2. Unregister removes the factory along with its instance, and the type below it then gives
    // 1.
    Locator::Register<IGreetingService>([] { return std::make_shared<LoudGreetingService>(); });
    EXPECT_EQ(Locator::Get<IGreetingService>()->Greet(), 2);
    Locator::Unregister<IGreetingService>();
    EXPECT_EQ(Locator::Get<IGreetingService>()->Greet(), 1);
}

TEST_F(LocatorTest, UnregisteringANonDisposableServiceIsAnError) {
    // An instance has to be stored first, so that Unregister has something it is unable to
    // dispose.
    Locator::Get<PlainService>();
    EXPECT_THROW(Locator::Unregister<PlainService>(), Engine::TypeError);
}

TEST_F(LocatorTest, AnObjectItDoesNotOwnIsHandedOutAsIs) {
    GreetingService onTheStack;
    Locator::Register<IGreetingService>(&onTheStack);
    EXPECT_EQ(Locator::Get<IGreetingService>().get(), &onTheStack);
    // Done here and not left to TearDown, because the object is destroyed when the body ends and
    // the registry would hold a dangling pointer until then.
    Locator::Reset<IGreetingService>();  // nothing to free
}

TEST_F(LocatorTest, TwoThreadsAskingAtOnceGetOneInstance) {
    std::atomic<int> built{0};
    Locator::Register<IGreetingService>([&] {
        // Slow enough that the other request arrives while this one builds.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++built;
        return std::make_shared<GreetingService>();
    });
    // Holds the threads back until both exist, so their requests overlap as closely as possible.
    std::atomic<bool> go{false};
    std::shared_ptr<IGreetingService> results[2];
    std::vector<std::thread> threads;
    // Each thread writes its own slot, and the slots are read after the joins, so they need no
    // lock. The reference is to the array element, which outlives the loop step that starts the
    // thread.
    for (auto& result : results) {
        threads.emplace_back([&] {
            while (!go) std::this_thread::yield();
            result = Locator::Get<IGreetingService>();
        });
    }
    go = true;
    for (auto& thread : threads) thread.join();
    // The thread that came second must have waited for the first one's instance instead of running
    // the factory again.
    EXPECT_EQ(built.load(), 1);
    ASSERT_NE(results[0], nullptr);
    EXPECT_EQ(results[0], results[1]);
}

TEST_F(LocatorTest, ManyThreadsRequestingANeverRegisteredTypeShareOneInstance) {
    std::vector<std::thread> threads;
    // Sized up front, so the elements never move while the threads hold references to them.
    std::vector<std::shared_ptr<NavigationService>> results(8);
    std::atomic<bool> go{false};
    for (auto& result : results) {
        threads.emplace_back([&] {
            while (!go) std::this_thread::yield();
            result = Locator::Get<NavigationService>();
        });
    }
    go = true;
    for (auto& thread : threads) thread.join();
    // Here no factory is involved: the default creation at the first Get has to be guarded against
    // concurrent requests as well.
    EXPECT_EQ(NavigationService::constructed, 1);
    for (const auto& result : results) EXPECT_EQ(result, results[0]);
}

}  // namespace
