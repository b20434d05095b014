/*
 * Exercises a process-wide message registry with static calls: handlers are registered per message
 * type, and Raise calls them in order. A handler is a receiver plus an operation, and recorders
 * write what they get to a shared log, so the order of the log is the order of the calls. As the
 * registry outlives each test, whatever a test registers has to be taken out again before its
 * receiver dies.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/DomainEvents.h"

namespace {

using Framework::DomainEvents;

struct BundlesUnloaded {
    int count = 0;
};
struct Message {
    std::string text;
};
// Adds no data; it exists to show that a handler for the base type is not reached through a
// derived message.
struct DerivedMessage : Message {};

// Records what it received; each instance is its own receiver.
struct Recorder {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnMessage(const Message& message) { log->push_back(name + ":" + message.text); }
    void OnUnloaded(const BundlesUnloaded& message) {
        log->push_back(name + ":" + std::to_string(message.count));
    }
    void Throw(const Message&) { throw std::runtime_error("handler failed"); }

    // Builds a new handler value on each call. Values made from the same recorder count as equal,
    // so a later call can serve to unregister what an earlier one registered.
    DomainEvents::Handler<Message> MessageHandler() {
        return DomainEvents::Handler<Message>::Bind<&Recorder::OnMessage>(this);
    }
};

class DomainEventsTest : public testing::Test {
protected:
    // Removes each handler the recorders may have registered, since the registry would otherwise
    // keep pointers to destroyed recorders. Most tests register just a few of them, so
    // unregistering an absent handler has to be harmless.
    void TearDown() override {
        for (Recorder* recorder : {&a, &b}) {
            DomainEvents::Unregister<Message>(recorder->MessageHandler());
            DomainEvents::Unregister<BundlesUnloaded>(
                DomainEvents::Handler<BundlesUnloaded>::Bind<&Recorder::OnUnloaded>(recorder));
            DomainEvents::Unregister<Message>(
                DomainEvents::Handler<Message>::Bind<&Recorder::Throw>(recorder));
        }
    }

    // Declared before the recorders, which keep a pointer to it.
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    Recorder b{&log, "b"};
};

TEST_F(DomainEventsTest, RaisingATypeNobodyListensToDoesNothing) {
    EXPECT_NO_THROW(DomainEvents::Raise(BundlesUnloaded{3}));
    // Holds only if no earlier test left a handler for this type behind.
    EXPECT_EQ(DomainEvents::HandlerCount<BundlesUnloaded>(), 0u);
}

TEST_F(DomainEventsTest, HandlersRunInRegistrationOrderWithTheMessage) {
    DomainEvents::Register(a.MessageHandler());
    DomainEvents::Register(b.MessageHandler());
    DomainEvents::Raise(Message{"hi"});
    EXPECT_EQ(log, (std::vector<std::string>{"a:hi", "b:hi"}));
}

TEST_F(DomainEventsTest, RegisteringTwiceCallsOnceAndMovesTheHandlerToTheEnd) {
    DomainEvents::Register(a.MessageHandler());
    DomainEvents::Register(b.MessageHandler());
    // Made separately from the same receiver and operation: the same handler.
    DomainEvents::Register(a.MessageHandler());
    DomainEvents::Raise(Message{"x"});
    EXPECT_EQ(log, (std::vector<std::string>{"b:x", "a:x"}));
    EXPECT_EQ(DomainEvents::HandlerCount<Message>(), 2u);
}

TEST_F(DomainEventsTest, AConnectedHandlerIsRegisteredOnceUntilItsConnectionEnds) {
    DomainEvents::Register(a.MessageHandler());
    DomainEvents::Register(b.MessageHandler());
    {
        // Connecting a handler that is already registered moves it to the end, as a second
        // Register does, so the order becomes b, a.
        Engine::Connection connection = DomainEvents::Connect(a.MessageHandler());
        DomainEvents::Raise(Message{"x"});
        EXPECT_EQ(log, (std::vector<std::string>{"b:x", "a:x"}));
        EXPECT_EQ(DomainEvents::HandlerCount<Message>(), 2u);
    }
    // Leaving the block ended the connection and removed the handler altogether; the plain
    // registration made before it does not survive.
    DomainEvents::Raise(Message{"y"});
    EXPECT_EQ(log, (std::vector<std::string>{"b:x", "a:x", "b:y"}));
    EXPECT_EQ(DomainEvents::HandlerCount<Message>(), 1u);
}

TEST_F(DomainEventsTest, UnregisteredHandlersAreNotCalled) {
    DomainEvents::Register(a.MessageHandler());
    DomainEvents::Register(b.MessageHandler());
    DomainEvents::Unregister(a.MessageHandler());
    DomainEvents::Raise(Message{"y"});
    EXPECT_EQ(log, (std::vector<std::string>{"b:y"}));
}

TEST_F(DomainEventsTest, OnlyTheExactMessageTypeIsTheKey) {
    DomainEvents::Register(a.MessageHandler());
    DomainEvents::Register(DomainEvents::Handler<BundlesUnloaded>::Bind<&Recorder::OnUnloaded>(&b));
    DerivedMessage derived;
    derived.text = "derived";
    // The static type of the argument is the key, so this looks for DerivedMessage handlers, finds
    // none, and the Message handler stays silent.
    DomainEvents::Raise(derived);
    DomainEvents::Raise(BundlesUnloaded{2});
    EXPECT_EQ(log, (std::vector<std::string>{"b:2"}));
}

TEST_F(DomainEventsTest, AFailingHandlerStopsTheRestAndReachesTheCaller) {
    DomainEvents::Register(DomainEvents::Handler<Message>::Bind<&Recorder::Throw>(&a));
    // Registered after the throwing handler, so an empty log proves that the exception ended the
    // round before b's turn.
    DomainEvents::Register(b.MessageHandler());
    EXPECT_THROW(DomainEvents::Raise(Message{"z"}), std::runtime_error);
    EXPECT_TRUE(log.empty());
}

TEST_F(DomainEventsTest, AHandlerMayUnregisterItselfWhileRaised) {
    // Removes its own entry in the middle of a round. The handler behind it must still get that
    // message, and the second Raise must no longer reach this one. Its removal also leaves no
    // pointer to the local object once the test ends.
    struct SelfRemoving {
        int calls = 0;
        void On(const Message&) {
            ++calls;
            DomainEvents::Unregister(DomainEvents::Handler<Message>::Bind<&SelfRemoving::On>(this));
        }
    } once;
    DomainEvents::Register(DomainEvents::Handler<Message>::Bind<&SelfRemoving::On>(&once));
    DomainEvents::Register(a.MessageHandler());
    DomainEvents::Raise(Message{"1"});
    DomainEvents::Raise(Message{"2"});
    EXPECT_EQ(once.calls, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2"}));
}

}  // namespace
