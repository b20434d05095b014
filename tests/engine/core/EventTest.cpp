/*
 * Pins down how delegates compare and how an Event runs its listeners while the list changes
 * underneath it. Listeners mostly append text such as "a:1" to a vector, so one comparison checks
 * who was called, with which value and in which order. Add and Remove follow a snapshot rule:
 * membership is fixed when Invoke begins. Two things silence a listener even in the middle of a
 * notification, namely the end of its Connection and the destruction of the engine object it is
 * bound to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace {

using Engine::Delegate;
using Engine::Event;

// Receiver without an engine handle, so a delegate bound to it has no means of noticing its
// destruction: it must outlive the calls made to it. The marks ":" and "!" show which of the two
// methods ran.
struct Recorder {
    std::vector<std::string>* calls;
    std::string name;
    void OnValue(int value) { calls->push_back(name + ":" + std::to_string(value)); }
    void OnOther(int value) { calls->push_back(name + "!" + std::to_string(value)); }
};

using Listener = Delegate<void(int)>;

TEST(DelegateTest, MemberDelegatesMadeSeparatelyAreEqualLambdasOnlyToThemselves) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"}, b{&calls, "b"};
    // A member delegate is identified by its receiver together with its method, so two made
    // separately match; the next two lines change one of these at a time.
    EXPECT_EQ(Listener::Bind<&Recorder::OnValue>(&a), Listener::Bind<&Recorder::OnValue>(&a));
    EXPECT_NE(Listener::Bind<&Recorder::OnValue>(&a), Listener::Bind<&Recorder::OnValue>(&b));
    EXPECT_NE(Listener::Bind<&Recorder::OnValue>(&a), Listener::Bind<&Recorder::OnOther>(&a));
    auto body = [](int) {};
    // Both are made from the same lambda, yet each gets an identity of its own. To remove a lambda
    // later, the caller has to keep the delegate, or a copy of it, that was added.
    Listener first = body, second = body;
    EXPECT_NE(first, second);
    Listener copy = first;
    EXPECT_EQ(copy, first);
}

TEST(EventTest, RemovingByAnEqualDelegateTakesTheMostRecentlyAddedOne) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"}, b{&calls, "b"};
    Event<int> event;
    event.Add(Listener::Bind<&Recorder::OnValue>(&a));
    event.Add(Listener::Bind<&Recorder::OnValue>(&b));
    event.Add(Listener::Bind<&Recorder::OnValue>(&a));
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "a:1"}));
    // The later of the two entries for a goes. Had the first one gone, the second call would have
    // recorded "b:2" before "a:2".
    EXPECT_TRUE(event.Remove(Listener::Bind<&Recorder::OnValue>(&a)));
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:2", "b:2"}));
    // The receiver matches but the method does not, so nothing is removed and the result is false.
    EXPECT_FALSE(event.Remove(Listener::Bind<&Recorder::OnOther>(&a)));
}

TEST(EventTest, MembershipIsFixedWhenANotificationBegins) {
    std::vector<std::string> calls;
    Event<int> event;
    // The two listeners that the first one adds or removes must be declared before it, since its
    // lambda refers to them by name.
    Listener late = [&](int v) { calls.push_back("late:" + std::to_string(v)); };
    Listener second = [&](int v) { calls.push_back("second:" + std::to_string(v)); };
    Listener first = [&](int v) {
        calls.push_back("first:" + std::to_string(v));
        if (v == 1) {
            event.Remove(second);  // still called in this notification
            event.Add(late);       // called from the next one on
        }
    };
    event.Add(first);
    event.Add(second);
    event.Invoke(1);
    event.Invoke(2);
    // In the first call the removed listener still runs and the added one does not; in the second
    // call it is the other way round.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "second:1", "first:2", "late:2"}));
}

TEST(EventTest, SurvivesAListenerThatDestroysTheEventAndStopsOnAnException) {
    // Held by pointer so that a listener can destroy the event from inside Invoke.
    auto event = std::make_unique<Event<int>>();
    int calls = 0;
    event->Add([&](int) {
        ++calls;
        event.reset();
    });
    event->Add([&](int) { ++calls; });
    event->Invoke(0);
    // The second listener still runs although the event is already gone, so Invoke must not depend
    // on the Event object once a listener has been called.
    EXPECT_EQ(calls, 2);

    Event<int> throwing;
    int after = 0;
    throwing.Add([](int) { throw std::runtime_error("boom"); });
    throwing.Add([&](int) { ++after; });
    EXPECT_THROW(throwing.Invoke(1), std::runtime_error);
    // The exception leaves Invoke at once, so listeners after the throwing one are not reached.
    EXPECT_EQ(after, 0);
    // The event stays usable after an exception: it can be cleared, and invoking it empty does
    // nothing.
    throwing.Clear();
    EXPECT_NO_THROW(throwing.Invoke(1));
}

// A receiver that is an engine object: delegates bound to it check its handle.
struct Watcher : Engine::Object {
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void OnValue(int value) { calls->push_back(name + ":" + std::to_string(value)); }
};

// Both fields are set before the watcher is handed out, because OnValue writes through the calls
// pointer without checking it for null.
std::unique_ptr<Watcher> MakeWatcher(std::vector<std::string>* calls, std::string name) {
    auto watcher = std::make_unique<Watcher>();
    watcher->calls = calls;
    watcher->name = std::move(name);
    return watcher;
}

TEST(EventConnectionTest, AListenerLastsAsLongAsItsConnection) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"}, b{&calls, "b"};
    Event<int> event;
    Engine::Connection kept = event.Connect(Listener::Bind<&Recorder::OnValue>(&a));
    {
        // Goes out of scope at the closing brace, which removes the listener for b without any
        // call to Remove.
        Engine::Connection scoped = event.Connect(Listener::Bind<&Recorder::OnValue>(&b));
        EXPECT_TRUE(scoped.Connected());
        event.Invoke(1);
    }
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "a:2"}));
    // The ended connection leaves no entry behind: only the listener of the kept connection is
    // counted.
    EXPECT_EQ(event.Count(), 1u);

    Engine::Connection moved = std::move(kept);
    EXPECT_FALSE(kept.Connected());  // NOLINT(bugprone-use-after-move): a moved-from connection is empty
    EXPECT_TRUE(moved.Connected());
    moved.Disconnect();
    EXPECT_FALSE(moved.Connected());
    EXPECT_TRUE(event.Empty());
}

TEST(EventConnectionTest, ScopedConnectionsEndEveryListenerTogether) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"};
    Event<int> first, second;
    {
        Engine::ScopedConnections connections;
        // One holder can gather connections from different events; leaving the block ends both.
        connections += first.Connect(Listener::Bind<&Recorder::OnValue>(&a));
        connections += second.Connect(Listener::Bind<&Recorder::OnOther>(&a));
        EXPECT_EQ(connections.Count(), 2u);
        first.Invoke(1);
        second.Invoke(2);
    }
    first.Invoke(3);
    second.Invoke(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a!2"}));
    EXPECT_TRUE(first.Empty());
    EXPECT_TRUE(second.Empty());
}

TEST(EventConnectionTest, AConnectionDestroyedDuringANotificationIsNotCalledInIt) {
    std::vector<std::string> calls;
    Event<int> event;
    // On the heap so that the first listener can destroy it during the call, and declared before
    // that listener because its lambda captures it.
    auto later = std::make_unique<Engine::Connection>();
    Engine::Connection first = event.Connect([&](int v) {
        calls.push_back("first:" + std::to_string(v));
        later.reset();  // its owner going away mid-notification
    });
    *later = event.Connect([&](int v) { calls.push_back("later:" + std::to_string(v)); });
    // Stands after the ended listener to show that the notification carries on past the gap.
    Engine::Connection last = event.Connect([&](int v) { calls.push_back("last:" + std::to_string(v)); });
    event.Invoke(1);
    event.Invoke(2);
    // Unlike a listener taken out with Remove, one whose Connection is destroyed is skipped in the
    // very notification that is running. This matters when the owner of the connection is going
    // away with whatever the listener uses.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "last:1", "first:2", "last:2"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(EventConnectionTest, AConnectionOutlivingItsEventEndsQuietly) {
    // Declared outside the block so that it outlives both events.
    Engine::Connection connection;
    {
        Event<int> event;
        connection = event.Connect([](int) {});
        Event<int> moved = std::move(event);  // the connection follows the list
        EXPECT_TRUE(connection.Connected());
        EXPECT_EQ(moved.Count(), 1u);
    }
    // With the list gone the connection reports itself as ended, and a further Disconnect has no
    // effect.
    EXPECT_FALSE(connection.Connected());
    connection.Disconnect();
}

TEST(EventConnectionTest, RemovingAConnectedListenerByIdentityKeepsTheSnapshotRule) {
    std::vector<std::string> calls;
    Recorder b{&calls, "b"};
    Event<int> event;
    Engine::Connection first = event.Connect([&](int v) {
        calls.push_back("first:" + std::to_string(v));
        // Removal by an equal delegate also works on a listener that was added through Connect. On
        // the second notification the call finds nothing left to remove.
        event.Remove(Listener::Bind<&Recorder::OnValue>(&b));
    });
    Engine::Connection second = event.Connect(Listener::Bind<&Recorder::OnValue>(&b));
    event.Invoke(1);
    event.Invoke(2);
    // Ending by Remove keeps the snapshot, so "b:1" is still recorded even though the connection
    // is no longer connected afterwards.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "b:1", "first:2"}));
    EXPECT_FALSE(second.Connected());
}

TEST(EventReceiverTest, ListenersWhoseReceiverWasDestroyedAreSkipped) {
    std::vector<std::string> calls;
    auto early = MakeWatcher(&calls, "early");
    auto late = MakeWatcher(&calls, "late");
    auto guarded = MakeWatcher(&calls, "guarded");
    Event<int> event;
    event.Add(Listener::Bind<&Watcher::OnValue>(early.get()));
    event.Add([&](int v) {
        calls.push_back("killer:" + std::to_string(v));
        // The late watcher comes after this listener in the list, so it is already dead when its
        // turn arrives and must be skipped within the same notification.
        if (v == 1) late.reset();  // destroyed in the middle of the notification
    });
    event.Add(Listener::Bind<&Watcher::OnValue>(late.get()));
    Watcher* guardedReceiver = guarded.get();
    // A lambda hides its receiver from the delegate, so Guarded is told about it separately. That
    // check is what keeps the raw pointer inside the lambda from being used after the watcher
    // dies.
    event.Add(Listener::Guarded(guardedReceiver, [guardedReceiver, &calls](int v) {
        calls.push_back(guardedReceiver->name + "!" + std::to_string(v));
    }));
    event.Invoke(1);
    guarded.reset();
    early.reset();
    event.Invoke(2);
    // The first call skips late, killed just before its turn; by the second call only the unbound
    // lambda is left.
    EXPECT_EQ(calls, (std::vector<std::string>{"early:1", "killer:1", "guarded!1", "killer:2"}));
}

TEST(DelegateTest, AMemberDelegateReadsItsReceiversHandle) {
    std::vector<std::string> calls;
    auto watcher = MakeWatcher(&calls, "w");
    Listener bound = Listener::Bind<&Watcher::OnValue>(watcher.get());
    Recorder plain{&calls, "p"};
    Listener unguarded = Listener::Bind<&Recorder::OnValue>(&plain);
    EXPECT_TRUE(bound.IsReceiverAlive());
    watcher.reset();
    EXPECT_FALSE(bound.IsReceiverAlive());
    // A receiver without a handle reports alive, which means only that there is nothing to check.
    EXPECT_TRUE(unguarded.IsReceiverAlive());
    // A slot taken again by a new object is not mistaken for the old receiver.
    auto next = MakeWatcher(&calls, "n");
    EXPECT_FALSE(bound.IsReceiverAlive());
}

TEST(DelegateTest, SmallLambdasAreHeldInPlaceAndLargeOnesShared) {
    int total = 0;
    Listener small = [&total](int v) { total += v; };
    // The string makes the capture much larger than the single reference held by the small lambda.
    std::string big(64, 'x');
    Listener large = [&total, big](int v) { total += v + static_cast<int>(big.size()); };
    Listener copy = large;
    small(1);
    copy(1);
    // The small lambda adds 1 and the copy adds 1 plus the 64 characters of the string, 66 in all.
    EXPECT_EQ(total, 1 + 65);
    EXPECT_EQ(copy, large);
    EXPECT_NE(small, large);
}

}  // namespace
