/*
 * Exercises Observer and ActionObserver against a scene component that publishes observables of
 * several kinds. An Observer pairs a component with a name, looks the observable up, and holds at
 * most one listener at a time; attaching to a value delivers the current value at once, then each
 * change. The listener ends with Dispose, with the observer's destruction, or when the caller
 * drops the Connection it got from Connect. ActionObserver aims an Observer at a command and fills
 * its parameter from a state number or from a second observer before invoking it. Receiver logs
 * deliveries as text such as "int:3", so a test can compare who was called, in what order and with
 * what.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/scene/Scene.h"
#include "framework/mvvm/ActionObserver.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/ObservableModel.h"
#include "framework/mvvm/Observer.h"

namespace {

using namespace Framework::Mvvm;
using Engine::Delegate;
using Engine::Variant;

// The numbers matter: tests expect On to arrive as 1, and a command state of 2 to become Auto.
enum class Mode { Off = 0, On = 1, Auto = 2 };

}  // namespace

ENGINE_ENUM(Mode, Off, On, Auto)

namespace {

class PlanetModel : public ObservableModel {
    ENGINE_TYPE(PlanetModel, ObservableModel)
};

// A publisher with one observable of each kind the tests need.
class Publisher : public ObservableBehaviour {
    ENGINE_TYPE(Publisher, ObservableBehaviour)
public:
    // The initial values are what listeners receive on attaching, so expectations such as "int:3",
    // "float:0.5" and "enum:1" depend on them. _model starts as null, and the commands have no
    // handler until a test sets one.
    Publisher() {
        AddObservable("_count", _count, 3);
        AddObservable("_ratio", _ratio, 0.5f);
        AddObservable("_mode", _mode, Mode::On);
        AddObservable("_title", _title, std::string("Earth"));
        AddObservable("_model", _model);
        AddObservable("_completed", _completed);
        AddObservable("_select", _select);
        AddObservable("_toggle", _toggle);
        AddObservable("_pick", _pick);
        AddObservable("_send", _send);
        AddObservable("_close", _close);
    }
    std::shared_ptr<Observable<int>> _count;
    std::shared_ptr<Observable<float>> _ratio;
    std::shared_ptr<Observable<Mode>> _mode;
    std::shared_ptr<Observable<std::string>> _title;
    std::shared_ptr<Observable<std::shared_ptr<PlanetModel>>> _model;
    std::shared_ptr<ObservableTrigger> _completed;
    std::shared_ptr<ObservableAction<int>> _select;
    std::shared_ptr<ObservableAction<bool>> _toggle;
    std::shared_ptr<ObservableAction<Mode>> _pick;
    std::shared_ptr<ObservableAction<std::string>> _send;
    std::shared_ptr<ObservableAction<>> _close;
};

class Plain : public Engine::Component {
    ENGINE_TYPE(Plain, Engine::Component)
};

class ObserverTest : public testing::Test {
protected:
    // Must be declared before publisher, whose initializer uses it; members are initialized in
    // declaration order.
    Engine::Scene scene;
    // A plain pointer that owns nothing: it dangles once a test has destroyed the component and a
    // frame has passed.
    Publisher* publisher = scene.CreateNode("Publisher")->AddComponent<Publisher>();

    Observer Watch(std::string name) { return Observer(publisher, std::move(name)); }
};

// Records which typed listener received what.
struct Receiver {
    std::vector<std::string> calls;
    void OnInt(const int& v) { calls.push_back("int:" + std::to_string(v)); }
    // GeneralNumber writes 0.5 as "0.5", where std::to_string would give "0.500000" and miss the
    // expected text.
    void OnFloat(const float& v) { calls.push_back("float:" + Engine::Text::GeneralNumber(v)); }
    void OnBool(const bool& v) { calls.push_back(std::string("bool:") + (v ? "true" : "false")); }
    // EnumValue carries just the number, so one listener can serve any enumeration: Mode::On is
    // logged as "enum:1".
    void OnEnum(const Engine::EnumValue& v) { calls.push_back("enum:" + std::to_string(v.value)); }
    void OnObject(const Variant& v) { calls.push_back("object:" + v.ToString()); }

    // The delegates made here and below point at this receiver, so it must stay alive and in place
    // for as long as an observable may call it.
    Delegate<void(const int&)> Int() { return Delegate<void(const int&)>::Bind<&Receiver::OnInt>(this); }
    Delegate<void(const float&)> Float() {
        return Delegate<void(const float&)>::Bind<&Receiver::OnFloat>(this);
    }
    Delegate<void(const bool&)> Bool() { return Delegate<void(const bool&)>::Bind<&Receiver::OnBool>(this); }
    Delegate<void(const Engine::EnumValue&)> Enum() {
        return Delegate<void(const Engine::EnumValue&)>::Bind<&Receiver::OnEnum>(this);
    }
    Delegate<void(const Variant&)> Object() {
        return Delegate<void(const Variant&)>::Bind<&Receiver::OnObject>(this);
    }
};

TEST_F(ObserverTest, FindsThePublishedObservableByExactName) {
    Observer observer = Watch("_count");
    EXPECT_TRUE(observer.IsSet());
    // The pointer must be the publisher's own observable, not a copy, or later changes would go
    // unseen.
    EXPECT_EQ(observer.Observable(), publisher->_count.get());
    EXPECT_EQ(observer.GetValue<int>(), 3);
    EXPECT_EQ(observer.GetValueType(), &Engine::TypeOf<int>());

    // One letter in another case is enough to find nothing.
    Observer wrongCase = Watch("_Count");
    EXPECT_FALSE(wrongCase.IsSet());
}

TEST_F(ObserverTest, ANameAbsentAtItsFirstLookupUnbindsTheObserverForGood) {
    Observer observer = Watch("_late");
    // This first lookup fails, and the failure is what decides the rest of the test.
    EXPECT_EQ(observer.Observable(), nullptr);
    // The failed lookup cleared the name, so the observer has nothing left to search for later.
    EXPECT_EQ(observer.ObservableName(), "");
    std::shared_ptr<Observable<int>> late;
    // Publishes the name after the fact with value 1. The reads below still give null and the
    // default 0, and the listener gets nothing.
    publisher->AddObservable("_late", late, 1);
    EXPECT_EQ(observer.Observable(), nullptr);
    EXPECT_EQ(observer.GetValue<int>(), 0);
    Receiver receiver;
    observer.AddListener<int>(receiver.Int());
    EXPECT_TRUE(receiver.calls.empty());
}

TEST_F(ObserverTest, AnUnboundObserverGivesDefaultsAndDoesNothing) {
    Plain* plain = scene.CreateNode("Plain")->AddComponent<Plain>();
    // HasComponent and IsSet answer different questions: the first asks for a component alone, the
    // second for an observable found on it. Two of the three cases therefore have a component and
    // are still not set.
    struct Case {
        const char* label;
        Observer observer;
        bool hasComponent;
    };
    std::vector<Case> cases;
    cases.push_back({"NoComponent", Observer(nullptr, "_count"), false});
    cases.push_back({"NotAPublisher", Observer(plain, "_count"), true});
    cases.push_back({"EmptyName", Observer(publisher, ""), true});
    for (Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.observer.HasComponent(), c.hasComponent);
        EXPECT_FALSE(c.observer.IsSet());
        EXPECT_EQ(c.observer.GetValue<int>(), 0);
        EXPECT_EQ(c.observer.GetValueType(), nullptr);
        Receiver receiver;
        c.observer.AddListener<int>(receiver.Int());
        EXPECT_FALSE(c.observer.ListenerIsSet());
        // With no observable behind the name, invoking must pass quietly instead of failing.
        c.observer.Invoke();
        EXPECT_TRUE(receiver.calls.empty());
    }
}

TEST_F(ObserverTest, AnObserverOfADestroyedComponentIsUnbound) {
    Observer observer = Watch("_count");
    // The observer must notice at once, with no frame run in between.
    Engine::DestroyImmediate(publisher);
    EXPECT_FALSE(observer.HasComponent());
    EXPECT_EQ(observer.Observable(), nullptr);
}

// The name to observe and the deliveries expected while the five listeners are being offered.
struct PreferenceCase {
    const char* observable;
    std::vector<std::string> calls;
};

class ObserverPreferenceTest : public ObserverTest, public testing::WithParamInterface<PreferenceCase> {};

// A listener of the wrong type leaves the observer free, and the first that fits closes it to the
// rest. For "_mode", float, int and bool are passed over, EnumValue fits and logs "enum:1", and
// Variant comes too late. Variant has to be last, because offered first it would take up the
// observer even on a plain value such as "_count".
TEST_P(ObserverPreferenceTest, TheFirstListenerWhoseTypeMatchesIsTheOnlyOneAttached) {
    Observer observer = Watch(GetParam().observable);
    Receiver receiver;
    observer.AddListener<float>(receiver.Float());
    observer.AddListener<int>(receiver.Int());
    observer.AddListener<bool>(receiver.Bool());
    observer.AddListener<Engine::EnumValue>(receiver.Enum());
    observer.AddListener<Variant>(receiver.Object());
    EXPECT_EQ(receiver.calls, GetParam().calls);
    // Needed for "_completed", whose bool listener is attached without a delivery: its empty call
    // list alone would not tell attached from refused.
    EXPECT_TRUE(observer.ListenerIsSet());
}

INSTANTIATE_TEST_SUITE_P(ValueKinds, ObserverPreferenceTest,
                         testing::Values(PreferenceCase{"_count", {"int:3"}},
                                         PreferenceCase{"_ratio", {"float:0.5"}},
                                         PreferenceCase{"_mode", {"enum:1"}},
                                         PreferenceCase{"_title", {"object:Earth"}},
                                         PreferenceCase{"_completed", {}}),
                         [](const testing::TestParamInfo<PreferenceCase>& info) {
                             // Skips the leading underscore, so "_count" gives the test name
                             // "count"; GoogleTest advises against underscores in names.
                             return std::string(info.param.observable + 1);
                         });

TEST_F(ObserverTest, ASecondAddListenerChangesNothingAndRemoveListenerDetachesIt) {
    Observer observer = Watch("_count");
    Receiver first;
    Receiver second;
    observer.AddListener<int>(first.Int());
    // Ignored without an error, and second is not even sent the current value.
    observer.AddListener<int>(second.Int());
    publisher->_count->Set(4);
    // "int:3" came from attaching, "int:4" from the change.
    EXPECT_EQ(first.calls, (std::vector<std::string>{"int:3", "int:4"}));
    EXPECT_TRUE(second.calls.empty());
    EXPECT_EQ(publisher->_count->ListenerCount(), 1u);

    observer.Dispose();
    EXPECT_FALSE(observer.ListenerIsSet());
    EXPECT_EQ(publisher->_count->ListenerCount(), 0u);
    publisher->_count->Set(5);
    EXPECT_EQ(first.calls.size(), 2u);

    observer.AddListener<int>(second.Int());  // free again after removal
    // The value set while nobody listened is delivered on attaching, so second starts with 5.
    EXPECT_EQ(second.calls, std::vector<std::string>{"int:5"});
    observer.Dispose();
}

TEST_F(ObserverTest, ConnectLeavesTheListenerToTheCallersConnection) {
    Observer observer = Watch("_count");
    Receiver first;
    Receiver second;
    // Attaches like AddListener, but hands the caller a Connection that can end the listener
    // without going through the observer.
    Engine::Connection connection = observer.Connect<int>(first.Int());
    EXPECT_TRUE(connection.Connected());
    EXPECT_TRUE(observer.ListenerIsSet());
    // A refused Connect returns a connection that is not connected, so the caller can tell;
    // AddListener on the next line is simply ignored.
    EXPECT_FALSE(observer.Connect<int>(second.Int()).Connected()) << "the observer holds one listener";
    observer.AddListener<int>(second.Int());
    EXPECT_EQ(publisher->_count->ListenerCount(), 1u);

    connection.Disconnect();
    EXPECT_FALSE(observer.ListenerIsSet()) << "its owner let go, so the observer holds none";
    publisher->_count->Set(4);
    EXPECT_EQ(first.calls, std::vector<std::string>{"int:3"});

    // Free again: exactly one new listener is taken.
    connection = observer.Connect<int>(second.Int());
    // The roles are swapped here: second holds the observer now, so first is the one turned away.
    EXPECT_FALSE(observer.Connect<int>(first.Int()).Connected());
    EXPECT_EQ(publisher->_count->ListenerCount(), 1u);
    // Attaching delivered the current 4. The two refused attempts above left no entry for second,
    // so this is its sole one.
    EXPECT_EQ(second.calls, std::vector<std::string>{"int:4"});

    observer.Dispose();  // ends the caller's connection too
    EXPECT_FALSE(connection.Connected());
    EXPECT_EQ(publisher->_count->ListenerCount(), 0u);
    // Still just the "int:3" from its own connection; the refused Connect sent it nothing.
    EXPECT_EQ(first.calls.size(), 1u);
}

TEST_F(ObserverTest, ConnectGivesNothingForAnUnboundObserverOrAnotherValueType) {
    Receiver receiver;
    Observer unbound = Watch("_missing");
    EXPECT_FALSE(unbound.Connect<int>(receiver.Int()).Connected());
    // Listeners need the matching value type. Reads are looser: GetValue<float> on an int
    // observable converts.
    Observer ratio = Watch("_ratio");
    EXPECT_FALSE(ratio.Connect<int>(receiver.Int()).Connected());
    EXPECT_FALSE(ratio.ListenerIsSet());
    EXPECT_TRUE(receiver.calls.empty());
}

TEST_F(ObserverTest, AnObserverGoingAwayUndisposedTakesItsListenerWithIt) {
    Receiver receiver;
    for (const char* name : {"_count", "_model"}) {
        {
            // Lives in its own block so that its destructor runs, without Dispose, before the
            // listener counts are read.
            Observer observer = Watch(name);
            if (std::string(name) == "_count") {
                observer.AddListener<int>(receiver.Int());
            } else {
                // An object observable such as "_model" takes an untyped listener, whereas an int
                // observable refuses it; hence the two branches.
                observer.AddListener<Variant>(receiver.Object());
            }
            EXPECT_TRUE(observer.ListenerIsSet()) << name;
        }
        EXPECT_EQ(publisher->_count->ListenerCount() + publisher->_model->ListenerCount(), 0u) << name;
    }
    // Drops what attaching delivered, so that anything found at the end came from a listener that
    // outlived its observer.
    receiver.calls.clear();
    publisher->_count->Set(9);
    publisher->_model->Set(std::make_shared<PlanetModel>());
    EXPECT_TRUE(receiver.calls.empty());
}

// A component that follows an observable through its own member function.
class Follower : public Engine::Component {
    ENGINE_TYPE(Follower, Engine::Component)
public:
    // Points at a vector owned by the test, since the results are read after this component is
    // gone.
    std::vector<int>* seen = nullptr;
    void OnCount(const int& value) { seen->push_back(value); }
};

TEST_F(ObserverTest, AListenerWhoseComponentWasDestroyedIsNotCalled) {
    std::vector<int> seen;
    Engine::Node* node = scene.CreateNode("Follower");
    auto* follower = node->AddComponent<Follower>();
    // Must be set before the listener is added: attaching calls OnCount at once, and that writes
    // through this pointer.
    follower->seen = &seen;
    // Added by hand and never removed: the destroyed receiver is passed over.
    publisher->_count->AddListener(Observable<int>::Listener::Bind<&Follower::OnCount>(follower));
    publisher->_count->Set(4);
    scene.DestroyImmediate(node);  // every handle reads null now, the memory goes at the frame end
    // Set once while the component is destroyed but its memory remains, and again after the frame
    // has released it. Neither call may reach OnCount, so seen keeps the 3 from attaching and the
    // 4.
    publisher->_count->Set(5);
    scene.Frame();
    publisher->_count->Set(6);
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
}

TEST_F(ObserverTest, AnUntypedListenerOnAValueTypeIsRememberedButRefusedByTheObservable) {
    std::vector<std::string> errors;
    auto subscription = Engine::Log::Subscribe([&](const Engine::LogEntry& entry) {
        if (entry.kind == Engine::LogKind::Error) errors.push_back(entry.text);
    });
    Observer observer = Watch("_count");
    Receiver receiver;
    // The observer counts itself as taken, then the int observable refuses the untyped listener
    // and logs an error. Nothing is attached, so the listener count stays 0.
    observer.AddListener<Variant>(receiver.Object());
    EXPECT_TRUE(receiver.calls.empty());
    EXPECT_EQ(errors, std::vector<std::string>{"Something went wrong when add a listener!"});
    EXPECT_EQ(publisher->_count->ListenerCount(), 0u);
    observer.AddListener<int>(receiver.Int());  // the observer already holds a listener
    // An int listener would fit "_count" and log "int:3" on attaching, but the observer is already
    // taken.
    EXPECT_TRUE(receiver.calls.empty());
    observer.Dispose();
}

TEST_F(ObserverTest, ATriggerObserverIsCalledOnlyWhenItFires) {
    Observer observer = Watch("_completed");
    Receiver receiver;
    // A trigger passes for a bool observable when a listener is attached, but unlike a value it
    // sends nothing at that point.
    observer.AddListener<bool>(receiver.Bool());
    EXPECT_TRUE(receiver.calls.empty());
    observer.Invoke();
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"bool:true"});
    // Firing hands the listener true and leaves no lasting state: a read afterwards gives false.
    EXPECT_FALSE(observer.GetValue<bool>());
    observer.Dispose();
}

TEST_F(ObserverTest, AModelListenerOfABaseTypeFollowsTheModelsChanges) {
    Observer observer = Watch("_model");
    std::vector<std::shared_ptr<ObservableModel>> received;
    // The observable holds PlanetModel pointers, yet a listener for the base model type is
    // accepted.
    observer.AddListener<std::shared_ptr<ObservableModel>>(
        [&](const std::shared_ptr<ObservableModel>& model) { received.push_back(model); });
    auto model = std::make_shared<PlanetModel>();
    publisher->_model->Set(model);
    model->RaiseChange();
    // Three deliveries: null on attaching, the model when it is set, and the same model again when
    // it raises a change itself. ASSERT stops the test here, because the lines below index into
    // the vector.
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0], nullptr);
    EXPECT_EQ(received[2], model);
    EXPECT_EQ(observer.GetValue<std::shared_ptr<PlanetModel>>(), model);
    EXPECT_EQ(observer.GetValue<std::shared_ptr<ObservableModel>>(), model);
    observer.Dispose();
    // Dispose must also end the link to the model, not just the one to the observable, or this
    // would add a fourth entry.
    model->RaiseChange();
    EXPECT_EQ(received.size(), 3u);
}

TEST_F(ObserverTest, ReadsConvertBetweenNumbersAndRefuseIncompatibleValues) {
    Observer count = Watch("_count");
    EXPECT_FLOAT_EQ(count.GetValue<float>(), 3.0f);
    EXPECT_EQ(count.GetValue<Variant>().As<int>(), 3);
    // A bound observer throws on a type it cannot convert to; the quiet default is for unbound
    // ones.
    EXPECT_THROW(count.GetValue<std::string>(), Engine::TypeError);
    Observer title = Watch("_title");
    EXPECT_EQ(title.GetValue<std::string>(), "Earth");
    EXPECT_THROW(title.GetValue<int>(), Engine::TypeError);
    Observer mode = Watch("_mode");
    EXPECT_EQ(mode.GetValue<Mode>(), Mode::On);
    // An enumeration also reads as its number, so On gives 1.
    EXPECT_EQ(mode.GetValue<int>(), 1);
}

TEST_F(ObserverTest, ReadingACommandGivesItsHandler) {
    int received = -1;
    // Set on a command installs its handler; it does not invoke it.
    publisher->_select->Set([&](const int& v) { received = v; });
    Observer observer = Watch("_select");
    // Reading a command returns the handler itself, which can then be called directly, without the
    // observer.
    auto handler = observer.GetValue<ObservableAction<int>::Handler>();
    ASSERT_TRUE(static_cast<bool>(handler));
    handler(6);
    EXPECT_EQ(received, 6);
    // "_close" has no handler yet, so the read gives an empty one instead of throwing.
    EXPECT_FALSE(static_cast<bool>(Watch("_close").GetValue<ObservableAction<>::Handler>()));
}

// --- ActionObserver

class ActionObserverTest : public ObserverTest {
protected:
    // Builds the command by filling its fields directly. _objectToSend is left unset, so the state
    // alone decides the parameter unless a test adds an observer to it.
    ActionObserver Command(std::string name, int32_t state) {
        ActionObserver action;
        action._action = Watch(std::move(name));
        action._actionState = state;
        return action;
    }
};

TEST_F(ActionObserverTest, ABoolCommandReceivesTrueOnlyForStateOne) {
    std::vector<bool> received;
    publisher->_toggle->Set([&](const bool& v) { received.push_back(v); });
    // State 2 shows that the test is for equality with 1, not for being non-zero: it arrives as
    // false.
    for (int32_t state : {1, 0, 2}) Command("_toggle", state).Invoke();
    EXPECT_EQ(received, (std::vector<bool>{true, false, false}));
}

TEST_F(ActionObserverTest, IntegerAndEnumerationCommandsReceiveTheState) {
    std::vector<int> numbers;
    std::vector<Mode> modes;
    publisher->_select->Set([&](const int& v) { numbers.push_back(v); });
    publisher->_pick->Set([&](const Mode& v) { modes.push_back(v); });
    Command("_select", 7).Invoke();
    // The number is turned into the command's own enumeration: 2 arrives as Mode::Auto.
    Command("_pick", 2).Invoke();
    EXPECT_EQ(numbers, std::vector<int>{7});
    EXPECT_EQ(modes, std::vector<Mode>{Mode::Auto});
}

TEST_F(ActionObserverTest, AnObjectToSendReplacesTheStateForOtherParameters) {
    std::vector<int> numbers;
    std::vector<std::string> texts;
    publisher->_select->Set([&](const int& v) { numbers.push_back(v); });
    publisher->_send->Set([&](const std::string& v) { texts.push_back(v); });

    ActionObserver select = Command("_select", 7);
    // "_count" holds 3, so the command receives 3 and the state 7 goes unused.
    select._objectToSend = Watch("_count");
    select.Invoke();
    ActionObserver send = Command("_send", 1);
    send._objectToSend = Watch("_title");
    send.Invoke();
    EXPECT_EQ(numbers, std::vector<int>{3});
    EXPECT_EQ(texts, std::vector<std::string>{"Earth"});

    // Without one, the parameter stays as it was.
    publisher->_send->SetParamValue(Variant("kept"));
    // A string command takes nothing from state 1, so the parameter stored just before is what the
    // handler gets.
    Command("_send", 1).Invoke();
    EXPECT_EQ(texts.back(), "kept");
}

TEST_F(ActionObserverTest, ReportsWhetherTheCommandHasAHandler) {
    ActionObserver close = Command("_close", 0);
    // IsSet tells that the command was found, HasAction that it has a handler. Here the first
    // holds without the second.
    EXPECT_TRUE(close.IsSet());
    EXPECT_TRUE(close.HasComponent());
    EXPECT_EQ(close.GetObservableName(), "_close");
    EXPECT_FALSE(close.HasAction());
    close.Invoke();  // no handler: ignored
    int calls = 0;
    publisher->_close->Set([&] { ++calls; });
    // The handler was installed after this observer had already answered no, so the question has
    // to be asked afresh each time.
    EXPECT_TRUE(close.HasAction());
    close.Invoke();
    // The invocation made before there was a handler was dropped, not queued, so the count is 1.
    EXPECT_EQ(calls, 1);

    ActionObserver unset;
    EXPECT_FALSE(unset.IsSet());
    // With neither component nor name, invoking does nothing.
    unset.Invoke();
}

}  // namespace
