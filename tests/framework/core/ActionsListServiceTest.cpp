/*
 * Checks a queue of pending actions that are run by class. Tests add actions to the service and
 * then call Execute with a class; the action that runs writes its name to a log, so the log shows
 * what ran and the model's PendingActions shows what is left. The actions reach the log through a
 * global pointer that the fixture sets before each test and clears afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/ActionsListService.h"

namespace {

using namespace Framework;

// Points at the running fixture's log and is null between tests, so the actions here may be
// executed only while a fixture is set up.
std::vector<std::string>* g_log = nullptr;

class ShowPopup : public BaseAction {
    ENGINE_TYPE(ShowPopup, BaseAction)
public:
    explicit ShowPopup(std::string name = "popup") : _name(std::move(name)) {}
    void Execute() override { g_log->push_back(_name); }

private:
    std::string _name;
};

// Inherits Execute, so the log can't tell it from a ShowPopup with the same name; what sets it
// apart is its type descriptor, which the matching relies on.
class ShowRateUs : public ShowPopup {
    ENGINE_TYPE(ShowRateUs, ShowPopup)
public:
    explicit ShowRateUs(std::string name = "rate") : ShowPopup(std::move(name)) {}
};

class OpenLink : public BaseAction {
    ENGINE_TYPE(OpenLink, BaseAction)
public:
    void Execute() override { g_log->push_back("link"); }
};

class ActionsListServiceTest : public testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }

    std::vector<std::string> log;
    ActionsListService service;
};

TEST_F(ActionsListServiceTest, StartsWithAnEmptyList) {
    ASSERT_NE(service.Model(), nullptr);
    EXPECT_TRUE(service.Model()->PendingActions.empty());
    // With nothing pending, Execute is a quiet no-op and not an error.
    service.Execute<ShowPopup>();
    EXPECT_TRUE(log.empty());
}

TEST_F(ActionsListServiceTest, RunsTheFirstMatchingActionOnceAndRemovesIt) {
    service.Add(std::make_shared<OpenLink>());
    service.Add(std::make_shared<ShowPopup>("first"));
    service.Add(std::make_shared<ShowPopup>("second"));
    // The link was queued earlier but has another class, so it is passed over and stays; of the
    // two popups the older one runs.
    service.Execute<ShowPopup>();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    ASSERT_EQ(service.Model()->PendingActions.size(), 2u);
    service.Execute<ShowPopup>();
    // The third call finds no popup left and changes nothing, which is why the log ends at two
    // entries.
    service.Execute<ShowPopup>();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(service.Model()->PendingActions.size(), 1u);  // the link is still pending
}

struct MatchCase {
    const char* name;
    bool pendingIsDerived;  // pending ShowRateUs, else ShowPopup
    bool askForDerived;     // Execute<ShowRateUs>, else Execute<ShowPopup>
    bool runs;
};

// Runs one pending action against one asked class. A pending ShowPopup answers a request for
// ShowRateUs, but a pending ShowRateUs does not answer a request for ShowPopup, the reverse of
// what dynamic_cast would accept.
class ActionMatchTest : public ActionsListServiceTest, public testing::WithParamInterface<MatchCase> {};

TEST_P(ActionMatchTest, MatchesItsOwnClassOrABaseOfTheAskedClass) {
    const MatchCase& c = GetParam();
    if (c.pendingIsDerived) {
        service.Add(std::make_shared<ShowRateUs>("pending"));
    } else {
        service.Add(std::make_shared<ShowPopup>("pending"));
    }
    if (c.askForDerived) {
        service.Execute<ShowRateUs>();
    } else {
        service.Execute<ShowPopup>();
    }
    EXPECT_EQ(log.size(), c.runs ? 1u : 0u);
    // An action that did not match must stay in the list, so the size is the opposite of the
    // log's.
    EXPECT_EQ(service.Model()->PendingActions.size(), c.runs ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Classes, ActionMatchTest,
                         testing::Values(MatchCase{"SameClass", false, false, true},
                                         MatchCase{"BaseOfAsked", false, true, true},
                                         MatchCase{"DerivedFromAsked", true, false, false},
                                         MatchCase{"SameDerivedClass", true, true, true}),
                         [](const testing::TestParamInfo<MatchCase>& info) { return info.param.name; });

TEST_F(ActionsListServiceTest, AnActionThatQueuesAnotherLeavesTheNewOnePending) {
    class Requeue : public BaseAction {
        ENGINE_TYPE(Requeue, BaseAction)
    public:
        explicit Requeue(ActionsListService& owner) : _owner(owner) {}
        void Execute() override {
            // Adding may move the list's storage; the service must still remove this action.
            for (int i = 0; i < 16; ++i) _owner.Add(std::make_shared<OpenLink>());
            g_log->push_back("requeue");
        }

    private:
        ActionsListService& _owner;
    };
    service.Add(std::make_shared<Requeue>(service));
    service.Execute<Requeue>();
    EXPECT_EQ(log, (std::vector<std::string>{"requeue"}));
    // Exactly the 16 links remain: the running action was removed, and none of those it added was
    // removed in its place or run.
    EXPECT_EQ(service.Model()->PendingActions.size(), 16u);
    for (const auto& action : service.Model()->PendingActions)
        EXPECT_EQ(&action->GetType(), &OpenLink::StaticType());
}

}  // namespace
