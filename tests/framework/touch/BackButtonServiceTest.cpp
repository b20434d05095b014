// The back-button chain: its order by priority ids, the press going down it, the
// content binder and the key that feeds it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TouchTestSupport.h"
#include "engine/input/Input.h"
#include "framework/core/Locator.h"
#include "framework/touch/BackButtonBinder.h"
#include "framework/touch/BackButtonInputModule.h"
#include "framework/touch/BackButtonService.h"

namespace TouchTests {
namespace {

using Framework::Locator;
using Framework::Touch::BackButtonBinder;
using Framework::Touch::BackButtonInputModule;
using Framework::Touch::BackButtonService;
using Framework::Touch::IBackButtonHandler;

// Writes its id into the journal when asked; handles the press when told to.
class NamedHandler : public IBackButtonHandler {
public:
    // The journal is borrowed, so it must outlive the handler. Several handlers may share one
    // journal, and the order of its entries is then the order in which they were asked.
    NamedHandler(std::string id, std::vector<std::string>* journal, bool handles = false)
        : _id(std::move(id)), _journal(journal), _handles(handles) {}
    bool OnBackButton() override {
        _journal->push_back(_id);
        return _handles;
    }
    std::string GetId() const override { return _id; }

private:
    std::string _id;
    std::vector<std::string>* _journal;
    bool _handles;
};

// One row of the chain test: what is registered, which id handles the press, and the ids expected
// in the journal.
struct Chain {
    const char* name;
    std::vector<std::string> priorityIds;
    std::vector<std::string> registered;  // in this order
    // Compared with each registered id, so the empty string matches none of the ids in the rows
    // and every handler lets the press pass.
    std::string handler;                  // the one that handles the press ("" none)
    std::vector<std::string> asked;
};

class BackButtonChainTest : public testing::TestWithParam<Chain> {};

// Builds a chain from the row, raises one press and compares the journal. With priorities a, b and
// handlers a, b, x, the later priority b is asked first, then a, then x, which no priority names.
TEST_P(BackButtonChainTest, ThePressGoesFromTheLastPriorityIdToTheFirstThenUnlistedUntilHandled) {
    const Chain& row = GetParam();
    BackButtonService service;
    service.SetPriorityIds(row.priorityIds);
    std::vector<std::string> journal;
    // The service is given raw pointers, so each handler lives in its own allocation: growing the
    // vector moves the owners but leaves the handlers' addresses as they were.
    std::vector<std::unique_ptr<NamedHandler>> handlers;
    for (const std::string& id : row.registered) {
        // A handler id may repeat; the journal keeps the id alone.
        handlers.push_back(std::make_unique<NamedHandler>(id, &journal, id == row.handler));
        service.Register(handlers.back().get());
    }
    // Raise reports whether some handler took the press, so it is expected to be true exactly when
    // the row names one.
    EXPECT_EQ(service.Raise(), !row.handler.empty()) << row.name;
    EXPECT_EQ(journal, row.asked) << row.name;
}

// In the "equal places" row both handlers named a share one place and x and y share the unlisted
// one. Registration x, a, y, a therefore gives a, a, x, y: grouped by place, with x still before
// y. In the "stops the press" row b declines, a handles, and x is not asked.
INSTANTIATE_TEST_SUITE_P(
    Chains, BackButtonChainTest,
    testing::Values(
        Chain{"priority b over a, x unlisted", {"a", "b"}, {"a", "b", "x"}, "", {"b", "a", "x"}},
        Chain{"registered backwards", {"a", "b"}, {"x", "b", "a"}, "", {"b", "a", "x"}},
        Chain{"no priorities: order of registration", {}, {"a", "b", "x"}, "", {"a", "b", "x"}},
        Chain{"a handler stops the press", {"a", "b"}, {"a", "b", "x"}, "a", {"b", "a"}},
        Chain{"equal places keep their order", {"a", "b"}, {"x", "a", "y", "a"}, "", {"a", "a", "x", "y"}},
        Chain{"an empty chain", {"a"}, {}, "", {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Takes another handler out of the chain when asked.
class RemovingHandler : public NamedHandler {
public:
    RemovingHandler(BackButtonService& service, IBackButtonHandler* victim, std::vector<std::string>* journal)
        : NamedHandler("remover", journal), _service(service), _victim(victim) {}
    // Removes the victim first, while the service is in the middle of Raise, then writes its own
    // id and returns false, so the press would go on to the victim if it were still in the chain.
    bool OnBackButton() override {
        _service.Unregister(_victim);
        return NamedHandler::OnBackButton();
    }

private:
    BackButtonService& _service;
    IBackButtonHandler* _victim;
};

// Without priority ids the order of registration counts, so the remover is asked before its
// victim. The service has to cope with its list shrinking during the walk.
TEST(BackButtonServiceTest, AHandlerTakenOutDuringAPressIsNotAskedAnyMore) {
    BackButtonService service;
    std::vector<std::string> journal;
    NamedHandler last("last", &journal);
    RemovingHandler remover(service, &last, &journal);
    service.Register(&remover);
    service.Register(&last);
    // False, because the remover declines and the only other handler has gone.
    EXPECT_FALSE(service.Raise());
    EXPECT_EQ(journal, (std::vector<std::string>{"remover"}));
    // The one left is the remover; taking out the victim must not disturb it.
    EXPECT_EQ(service.Handlers().size(), 1u);
}

class BackButtonBinderTest : public TouchSceneTest {
protected:
    // The service in the locator and the input device are reached through static calls and outlast
    // a single test, so both are reset here. Otherwise handlers or key states could carry over
    // into the next test.
    void TearDown() override {
        Locator::Reset<BackButtonService>();
        Engine::Input::Reset();
        TouchSceneTest::TearDown();
    }
    // Gives the binder its id, the bool it observes and its action before the next frame runs. All
    // binders made here share _flag and the _first command unless a test replaces them.
    BackButtonBinder* AddBinder(const std::string& id) {
        auto* binder = scene.CreateNode("Back " + id)->AddComponent<BackButtonBinder>();
        binder->_id = id;
        binder->_stopPropagation = Framework::Mvvm::Observer(viewModel, "_flag");
        binder->_backButtonAction = viewModel->Command("_first");
        return binder;
    }
    // Press and release are each followed by a device step and a frame of their own, so the module
    // sees the key held in one frame and let go in a later one.
    void ReleaseKey(Engine::KeyCode key) {
        Engine::Input::Device().PressKey(key);
        Engine::Input::Device().Advance();
        Frame();
        Engine::Input::Device().ReleaseKey(key);
        Engine::Input::Device().Advance();
        Frame();
    }
};

TEST_F(BackButtonBinderTest, TheBinderActsAndStopsThePressOnlyWhileItsObservedBoolIsTrue) {
    BackButtonBinder* binder = AddBinder("menu");
    Frame();
    ASSERT_EQ(Locator::Get<BackButtonService>()->Handlers().size(), 1u);
    // _flag has not been set to true yet, so the binder is asked, declines, and the press ends
    // unhandled.
    EXPECT_FALSE(Locator::Get<BackButtonService>()->Raise());
    EXPECT_EQ(viewModel->firstCalls, 0) << "a false stop passes the press on without acting";
    viewModel->_flag->Set(true);
    // Asks the binder itself instead of the service: its return value is what would stop the
    // chain.
    EXPECT_TRUE(binder->OnBackButton());
    EXPECT_EQ(viewModel->firstCalls, 1);
    // Destroying the node must take the binder out of the chain, since the service would otherwise
    // keep a pointer to a destroyed handler.
    Engine::DestroyImmediate(binder->GetNode());
    EXPECT_TRUE(Locator::Get<BackButtonService>()->Handlers().empty());
}

TEST_F(BackButtonBinderTest, TheInputModuleHandsOverItsPrioritiesAndRaisesTheChainWhenBackIsReleased) {
    // Both binders observe this flag, so whichever is asked first handles the press and the other
    // is not reached.
    viewModel->_flag->Set(true);
    auto* module = scene.CreateNode("Back Input")->AddComponent<BackButtonInputModule>();
    module->_priorityIds = {"popup", "menu"};
    AddBinder("popup");
    BackButtonBinder* menu = AddBinder("menu");
    // A separate command for menu lets the two counters tell which binder acted.
    menu->_backButtonAction = viewModel->Command("_second");
    Frame();
    EXPECT_EQ(Locator::Get<BackButtonService>()->PriorityIds(), (std::vector<std::string>{"popup", "menu"}));
    ReleaseKey(Engine::KeyCode::Escape);
    EXPECT_EQ(viewModel->secondCalls, 1) << "menu stands later in the priorities: it goes first";
    EXPECT_EQ(viewModel->firstCalls, 0);
    // AppBack feeds the chain as Escape does, raising the count from 1 to 2, while the Backspace
    // release below leaves it at 2.
    ReleaseKey(Engine::KeyCode::AppBack);
    EXPECT_EQ(viewModel->secondCalls, 2);
    ReleaseKey(Engine::KeyCode::Backspace);
    EXPECT_EQ(viewModel->secondCalls, 2);
}

}  // namespace
}  // namespace TouchTests
