#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

using Engine::Delegate;
using Engine::Event;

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
    EXPECT_EQ(Listener::Bind<&Recorder::OnValue>(&a), Listener::Bind<&Recorder::OnValue>(&a));
    EXPECT_NE(Listener::Bind<&Recorder::OnValue>(&a), Listener::Bind<&Recorder::OnValue>(&b));
    EXPECT_NE(Listener::Bind<&Recorder::OnValue>(&a), Listener::Bind<&Recorder::OnOther>(&a));
    auto body = [](int) {};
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
    EXPECT_TRUE(event.Remove(Listener::Bind<&Recorder::OnValue>(&a)));
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:2", "b:2"}));
    EXPECT_FALSE(event.Remove(Listener::Bind<&Recorder::OnOther>(&a)));
}

TEST(EventTest, MembershipIsFixedWhenANotificationBegins) {
    std::vector<std::string> calls;
    Event<int> event;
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
    EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "second:1", "first:2", "late:2"}));
}

TEST(EventTest, SurvivesAListenerThatDestroysTheEventAndStopsOnAnException) {
    auto event = std::make_unique<Event<int>>();
    int calls = 0;
    event->Add([&](int) {
        ++calls;
        event.reset();
    });
    event->Add([&](int) { ++calls; });
    event->Invoke(0);
    EXPECT_EQ(calls, 2);

    Event<int> throwing;
    int after = 0;
    throwing.Add([](int) { throw std::runtime_error("boom"); });
    throwing.Add([&](int) { ++after; });
    EXPECT_THROW(throwing.Invoke(1), std::runtime_error);
    EXPECT_EQ(after, 0);
    throwing.Clear();
    EXPECT_NO_THROW(throwing.Invoke(1));
}

}  // namespace
