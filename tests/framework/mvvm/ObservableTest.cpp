/*
 * Pins down when Observable, ObservableTrigger and ObservableModel call their listeners, and with
 * what. Adding a listener to a plain observable calls it at once, which is why many tests clear
 * their records before the step they measure. A changing write stores the value first and then
 * goes through the enumeration, typed and untyped lists in turn. Later groups cover writes and
 * removals made inside a listener, triggers that fall back to false, the relay that passes on a
 * stored model's changes, and access through variants. Several relay tests end the model or the
 * observable early, since either may go first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableModel.h"
#include "framework/mvvm/ObservableTrigger.h"

namespace {

using namespace Framework::Mvvm;
using Engine::Variant;

// The values have gaps, so a listener that receives 7 for Done was given the value and not the
// position.
enum class Phase { Idle = 0, Running = 3, Done = 7 };

// Records what each listener received, in call order.
template <class T>
struct Recorder {
    std::vector<T> received;
    void OnValue(const T& value) { received.push_back(value); }
    // Binds to this object's address, so the recorder has to stay in place while it is registered.
    // Two calls give listeners that compare equal, which is what lets a test remove one by making
    // it again.
    typename Observable<T>::Listener Listener() {
        return Observable<T>::Listener::template Bind<&Recorder::OnValue>(this);
    }
};

// Collects the error lines the log writes while alive.
struct ErrorLines {
    // Declared before the subscription, so it exists before the first callback and is destroyed
    // after the last.
    std::vector<std::string> lines;
    Engine::LogSubscription subscription = Engine::Log::Subscribe([this](const Engine::LogEntry& entry) {
        if (entry.kind == Engine::LogKind::Error) lines.push_back(entry.text);
    });
};

}  // namespace

// The unnamed namespace is closed around this line so that the macro expands at global scope,
// where Phase is still visible.
ENGINE_ENUM(Phase, Idle, Running, Done)

namespace {

TEST(ObservableTest, ANewListenerIsCalledAtOnceWithTheCurrentValue) {
    Observable<int> observable(5);
    Recorder<int> recorder;
    observable.AddListener(recorder.Listener());
    EXPECT_EQ(recorder.received, std::vector<int>{5});
}

TEST(ObservableTest, WritingTheCurrentValueNotifiesNobodyButForceSetNotifiesOnce) {
    Observable<int> observable(5);
    Recorder<int> recorder;
    observable.AddListener(recorder.Listener());
    observable.Set(5);
    EXPECT_EQ(recorder.received.size(), 1u);
    // Skips the comparison, so the same 5 is delivered a second time.
    observable.ForceSet(5);
    EXPECT_EQ(recorder.received, (std::vector<int>{5, 5}));
    observable.Set(6);
    EXPECT_EQ(recorder.received, (std::vector<int>{5, 5, 6}));
    EXPECT_EQ(observable.Value(), 6);
}

struct FloatWriteCase {
    float current;
    float written;
    bool notifies;
};

class FloatEqualityTest : public testing::TestWithParam<FloatWriteCase> {};

TEST_P(FloatEqualityTest, NotifiesOnlyWhenTheValueDiffers) {
    Observable<float> observable(GetParam().current);
    Recorder<float> recorder;
    observable.AddListener(recorder.Listener());
    observable.Set(GetParam().written);
    // One call comes from adding the listener; a second appears only if the write counted as a
    // change.
    EXPECT_EQ(recorder.received.size(), GetParam().notifies ? 2u : 1u);
}

// NaN does not equal itself, so a plain == would notify on every write of it. Zero and minus zero
// differ in their bits, so a bytewise comparison would notify there. The cases below require
// silence for both.
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(FloatWrites, FloatEqualityTest,
                         testing::Values(FloatWriteCase{NOT_A_NUMBER, NOT_A_NUMBER, false},
                                         FloatWriteCase{0.0f, -0.0f, false},
                                         FloatWriteCase{1.5f, 1.5f, false}, FloatWriteCase{1.5f, 1.25f, true},
                                         FloatWriteCase{NOT_A_NUMBER, 0.0f, true},
                                         FloatWriteCase{0.0f, NOT_A_NUMBER, true}));

TEST(ObservableTest, ColoursCompareByChannelAndTextByContent) {
    Observable<Engine::Color> colour(Engine::Color(1, 0, 0, 1));
    Recorder<Engine::Color> colours;
    colour.AddListener(colours.Listener());
    colour.Set(Engine::Color(1, 0, 0, 1));
    // Only the alpha channel differs, and that is enough to notify. With the call on adding, this
    // makes 2.
    colour.Set(Engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(colours.received.size(), 2u);

    Observable<std::string> text(std::string("planet"));
    Recorder<std::string> texts;
    text.AddListener(texts.Listener());
    // Built in two steps so that the text has storage of its own; the comparison has to look at
    // the characters.
    std::string sameContent = "plan";
    sameContent += "et";
    text.Set(sameContent);
    EXPECT_EQ(texts.received.size(), 1u);
}

TEST(ObservableTest, DefaultValuesAreFalseZeroEmptyColourAndNone) {
    EXPECT_FALSE(Observable<bool>().Value());
    EXPECT_EQ(Observable<int64_t>().Value(), 0);
    EXPECT_EQ(Observable<Engine::Color>().Value(), Engine::Color(0, 0, 0, 0));
    EXPECT_EQ(Observable<std::shared_ptr<ObservableModel>>().Value(), nullptr);
}

TEST(ObservableTest, ListenersRunInOrderEnumerationThenTypedThenUntyped) {
    Observable<Phase> observable(Phase::Idle);
    std::vector<std::string> calls;
    // The enumeration listener is added between the two typed ones. It still runs first, because
    // the lists are taken by kind and the order of adding counts only within a list.
    observable.AddListener(Observable<Phase>::Listener([&](const Phase&) { calls.push_back("typed1"); }));
    observable.AddListener(Observable<Phase>::EnumListener(
        [&](const Engine::EnumValue& value) { calls.push_back("enum" + std::to_string(value.value)); }));
    observable.AddListener(Observable<Phase>::Listener([&](const Phase&) { calls.push_back("typed2"); }));
    // Drops the calls made while adding.
    calls.clear();
    observable.Set(Phase::Done);
    EXPECT_EQ(calls, (std::vector<std::string>{"enum7", "typed1", "typed2"}));
}

TEST(ObservableTest, UntypedListenersAreRefusedOnValueTypesWithTheLoggedError) {
    ErrorLines errors;
    Observable<int> number(2);
    int calls = 0;
    // A refusal does not throw: the listener is not stored, not even called once on adding, and
    // one error line is logged.
    number.AddListener(Observable<int>::UntypedListener([&](const Variant&) { ++calls; }));
    number.Set(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(number.ListenerCount(), 0u);
    EXPECT_EQ(errors.lines, std::vector<std::string>{"Something went wrong when add a listener!"});

    // Text is not treated as a value type here, so the same kind of listener is accepted and gets
    // "a" at once.
    Observable<std::string> text(std::string("a"));
    std::vector<std::string> seen;
    text.AddListener(Observable<std::string>::UntypedListener(
        [&](const Variant& v) { seen.push_back(v.As<std::string>()); }));
    text.Set("b");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

TEST(ObservableTest, AListenerOfAnotherTypeThroughTheUntypedContractIsRefused) {
    ErrorLines errors;
    Observable<int> number(2);
    IObservable& untyped = number;
    // The delegate expects a float and the observable holds an int. The listener fails the test if
    // it is ever called.
    untyped.AddListener(AnyListener(AnyListener::DelegateOf<float>([](const float&) { FAIL(); })));
    EXPECT_EQ(number.ListenerCount(), 0u);
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST(ObservableTest, TheSameListenerAddedTwiceRunsTwiceAndMustBeRemovedTwice) {
    Observable<int> observable(0);
    Recorder<int> recorder;
    observable.AddListener(recorder.Listener());
    observable.AddListener(recorder.Listener());
    recorder.received.clear();
    // Both entries run, which gives 2 calls. After one removal the next write adds a single call,
    // making 3.
    observable.Set(1);
    EXPECT_EQ(recorder.received.size(), 2u);
    // Made again from the same receiver and operation: the same listener.
    observable.RemoveListener(recorder.Listener());
    observable.Set(2);
    EXPECT_EQ(recorder.received.size(), 3u);
    observable.RemoveListener(recorder.Listener());
    observable.RemoveListener(recorder.Listener());  // not there any more: nothing happens
    observable.Set(3);
    EXPECT_EQ(recorder.received.size(), 3u);
}

// --- re-entrancy

TEST(ObservableReentrancyTest, AListenerThatSetsTheValueRunsANestedNotificationFirst) {
    Observable<int> observable(0);
    std::vector<std::string> calls;
    observable.AddListener(Observable<int>::Listener([&](const int& v) {
        calls.push_back("first" + std::to_string(v));
        // The condition ends the recursion: the nested call arrives with 2 and writes nothing.
        if (v == 1) observable.Set(2);
    }));
    observable.AddListener(
        Observable<int>::Listener([&](const int& v) { calls.push_back("second" + std::to_string(v)); }));
    calls.clear();
    observable.Set(1);
    // The outer notification's second listener still receives the value held
    // when the list's turn began.
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "first2", "second2", "second1"}));
    // The second listener was last told 1 although the observable holds 2. A listener that needs
    // the latest value has to read it from the observable.
    EXPECT_EQ(observable.Value(), 2);
}

TEST(ObservableReentrancyTest, AListenerRemovedDuringANotificationIsStillCalledInIt) {
    Observable<int> observable(0);
    Recorder<int> removed;
    observable.AddListener(Observable<int>::Listener([&](const int& v) {
        // False for the 0 delivered on adding, so the removal happens in the middle of the first
        // real notification. As the removed listener is still called in that round, its receiver
        // has to live until the round ends.
        if (v == 1) observable.RemoveListener(removed.Listener());
    }));
    observable.AddListener(removed.Listener());
    removed.received.clear();
    observable.Set(1);
    EXPECT_EQ(removed.received, std::vector<int>{1});
    observable.Set(2);
    EXPECT_EQ(removed.received, std::vector<int>{1});
}

TEST(ObservableReentrancyTest, AListenerThatRemovesItselfIsNotCalledAgain) {
    Observable<int> observable(0);
    int calls = 0;
    // Declared before it is assigned, so that the lambda can refer to it and pass an equal
    // listener to RemoveListener.
    Observable<int>::Listener self;
    self = [&](const int&) {
        ++calls;
        observable.RemoveListener(self);
    };
    // Adding calls it at once with 0, and it removes itself during that very call. This is the
    // single call counted; neither write reaches it.
    observable.AddListener(self);
    observable.Set(1);
    observable.Set(2);
    EXPECT_EQ(calls, 1);
}

TEST(ObservableReentrancyTest, AListenerAddedDuringItsListsTurnWaitsButALaterListIsCalledNow) {
    Observable<std::string> observable(std::string("a"));
    Recorder<std::string> lateTyped;
    std::vector<std::string> lateUntyped;
    bool added = false;
    observable.AddListener(Observable<std::string>::Listener([&](const std::string& v) {
        if (v == "b" && !added) {
            added = true;
            // Both are called at once with "b" when added (that is the add rule).
            observable.AddListener(lateTyped.Listener());
            observable.AddListener(Observable<std::string>::UntypedListener(
                [&](const Variant& value) { lateUntyped.push_back(value.As<std::string>()); }));
        }
    }));
    // The first listener ignores "a", so both late listeners are added within this notification.
    observable.Set("b");
    // The typed list's membership was fixed when its turn began; the untyped
    // list's turn came after, so the new untyped listener also ran in it.
    EXPECT_EQ(lateTyped.received, std::vector<std::string>{"b"});
    EXPECT_EQ(lateUntyped, (std::vector<std::string>{"b", "b"}));
}

TEST(ObservableReentrancyTest, AFailingListenerStopsTheNotificationAndReachesTheWriter) {
    Observable<int> observable(0);
    Recorder<int> after;
    observable.AddListener(Observable<int>::Listener([](const int& v) {
        // Lets the 0 delivered on adding pass and fails on the write under test.
        if (v == 1) throw Engine::InvalidOperationError("listener failed");
    }));
    observable.AddListener(after.Listener());
    after.received.clear();
    // The exception leaves through Set, so the code that writes the value has to expect errors
    // from listeners.
    EXPECT_THROW(observable.Set(1), Engine::InvalidOperationError);
    EXPECT_TRUE(after.received.empty());
    // The value is stored before the listeners run and is not rolled back when one fails.
    EXPECT_EQ(observable.Value(), 1);
}

// --- triggers

TEST(ObservableTriggerTest, DeliversTrueThenReadsFalseAndNewListenersWaitForTheFiring) {
    ObservableTrigger trigger;
    std::vector<std::pair<bool, bool>> calls;  // (received, read during the call)
    trigger.AddListener(
        Observable<bool>::Listener([&](const bool& v) { calls.emplace_back(v, trigger.Value()); }));
    // Unlike a plain observable, a trigger does not call a listener on adding.
    EXPECT_TRUE(calls.empty());
    trigger.Set(true);
    EXPECT_EQ(calls, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_FALSE(trigger.Value());
    // Writing or invoking false fires nothing, so the count stays at 1.
    trigger.Set(false);
    trigger.Invoke(false);
    EXPECT_EQ(calls.size(), 1u);
    trigger.Invoke(true);
    // Without an argument it fires just as it does with true, which brings the total to 3.
    trigger.Invoke();
    EXPECT_EQ(calls.size(), 3u);
}

TEST(ObservableTriggerTest, FiresThroughTheBaseAndTheUntypedContract) {
    ObservableTrigger trigger;
    int fired = 0;
    // A delivery of false would add 100, so it could not pass for a correct count.
    trigger.AddListener(Observable<bool>::Listener([&](const bool& v) { fired += v ? 1 : 100; }));
    Observable<bool>& base = trigger;
    base.Set(true);
    base.Set(true);  // a trigger has no standing value: each write of true fires
    IObservable& untyped = trigger;
    EXPECT_TRUE(untyped.IsTrigger());
    untyped.SetValueObject(Variant(true));
    // Two writes through the base and one through the variant, each firing once.
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(trigger.Value());
}

TEST(ObservableTriggerTest, ReadsFalseAgainAfterAFailingListener) {
    ObservableTrigger trigger;
    trigger.AddListener(Observable<bool>::Listener([](const bool&) { throw Engine::Error("failed"); }));
    EXPECT_THROW(trigger.Invoke(), Engine::Error);
    // The reset to false also happens when the notification is left by an exception.
    EXPECT_FALSE(trigger.Value());
}

// --- model relay

class PlanetModel : public ObservableModel {
    ENGINE_TYPE(PlanetModel, ObservableModel)
public:
    // A plain field: writing it announces nothing, so a change is heard only after RaiseChange.
    int Stars = 0;
};

TEST(ObservableModelRelayTest, RelaysTheStoredModelsChangesAndMovesWithTheValue) {
    auto a = std::make_shared<PlanetModel>();
    auto b = std::make_shared<PlanetModel>();
    Observable<std::shared_ptr<PlanetModel>> observable;
    Recorder<std::shared_ptr<PlanetModel>> recorder;
    observable.AddListener(recorder.Listener());
    observable.Set(a);
    a->RaiseChange();
    // The null comes from adding the listener, the first `a` from the write and the second from
    // the relay.
    EXPECT_EQ(recorder.received, (std::vector<std::shared_ptr<PlanetModel>>{nullptr, a, a}));

    // Takes the relay off `a` and puts it on `b`, so `a` falls silent below while a named change
    // of `b` gets through.
    observable.Set(b);
    recorder.received.clear();
    a->RaiseChange();
    EXPECT_TRUE(recorder.received.empty());
    b->RaiseChange("Stars");
    EXPECT_EQ(recorder.received, (std::vector<std::shared_ptr<PlanetModel>>{b}));
}

TEST(ObservableModelRelayTest, AModelGivenAtConstructionIsNotRelayedUntilWritten) {
    auto a = std::make_shared<PlanetModel>();
    Observable<std::shared_ptr<PlanetModel>> observable(a);
    Recorder<std::shared_ptr<PlanetModel>> recorder;
    observable.AddListener(recorder.Listener());
    recorder.received.clear();
    a->RaiseChange();
    EXPECT_TRUE(recorder.received.empty());
    // ForceSet is needed because Set would find the same pointer and do nothing. This write starts
    // the relay, so the count below is one call for the write and one for the change.
    observable.ForceSet(a);
    a->RaiseChange();
    EXPECT_EQ(recorder.received.size(), 2u);
}

TEST(ObservableModelRelayTest, SettingTheSameModelAgainNeverRegistersTheRelayTwice) {
    auto a = std::make_shared<PlanetModel>();
    Observable<std::shared_ptr<PlanetModel>> observable;
    observable.Set(a);
    observable.ForceSet(a);
    observable.ForceSet(a);
    // Counts on the model's side: three writes of one model leave a single registration.
    EXPECT_EQ(a->OnChange.Count(), 1u);
    Recorder<std::shared_ptr<PlanetModel>> recorder;
    observable.AddListener(recorder.Listener());
    recorder.received.clear();
    a->RaiseChange();
    EXPECT_EQ(recorder.received.size(), 1u);
}

TEST(ObservableModelRelayTest, ADestroyedObservableLeavesNoRelayOnItsModel) {
    auto a = std::make_shared<PlanetModel>();
    {
        Observable<std::shared_ptr<PlanetModel>> observable;
        observable.Set(a);
        EXPECT_EQ(a->OnChange.Count(), 1u);
    }
    // The destructor has taken the relay off, although the model lives on.
    EXPECT_EQ(a->OnChange.Count(), 0u);
    a->RaiseChange();  // would reach a destroyed observable otherwise
}

using PlanetObservable = Observable<std::shared_ptr<PlanetModel>>;

// Room for one object that the test ends when it chooses: Wipe() destroys it
// and scribbles over its bytes, so that any later call into it fails loudly.
template <class T>
class Doomed {
public:
    Doomed() = default;
    // A copy would duplicate the bytes of a live object, and both copies would then destroy it.
    Doomed(const Doomed&) = delete;
    Doomed& operator=(const Doomed&) = delete;
    // Ends the object only if Wipe has not already done so, so its destructor does not run twice.
    ~Doomed() {
        if (_alive) Get().~T();
    }
    // Builds the object in the buffer. Call it only while the buffer is empty, since an object
    // still in there would be overwritten without being destroyed.
    T& Make() {
        _alive = true;
        return *new (_bytes) T();
    }
    // Needs a live object. The destructor runs before the bytes are overwritten, so the object can
    // still take its leave properly.
    void Wipe() {
        Get().~T();
        _alive = false;
        std::memset(_bytes, 0xA5, sizeof(_bytes));
    }

private:
    // The bytes are declared as an unsigned char array; launder makes the cast pointer refer to
    // the object that was built in them.
    T& Get() { return *std::launder(reinterpret_cast<T*>(_bytes)); }
    // The buffer has to be aligned for T, because a byte array alone guarantees no more than byte
    // alignment.
    alignas(T) unsigned char _bytes[sizeof(T)];
    bool _alive = false;
};

TEST(ObservableModelRelayTest, EveryWayTheRelayEndsTakesItOffTheModel) {
    using End = void (*)(std::unique_ptr<PlanetObservable> & observable, PlanetModel & model,
                         const std::shared_ptr<PlanetModel>& other);
    // The lambdas capture nothing and so convert to the plain function pointer. The observable
    // comes as a reference to its owning pointer, so that a case can destroy it.
    const std::vector<std::pair<const char*, End>> cases = {
        {"replaced by another model",
         [](auto& observable, auto&, const auto& other) { observable->Set(other); }},
        {"replaced by none", [](auto& observable, auto&, const auto&) { observable->Set(nullptr); }},
        {"observable destroyed", [](auto& observable, auto&, const auto&) { observable.reset(); }},
        {"model disposed", [](auto&, auto& model, const auto&) { model.Dispose(); }},
    };
    for (const auto& [label, end] : cases) {
        auto a = std::make_shared<PlanetModel>();
        auto b = std::make_shared<PlanetModel>();
        auto observable = std::make_unique<PlanetObservable>();
        observable->Set(a);
        ASSERT_EQ(a->OnChange.Count(), 1u) << label;
        end(observable, *a, b);
        EXPECT_EQ(a->OnChange.Count(), 0u) << label;
        a->RaiseChange();
        // In the destroyed case there is no observable left to examine.
        if (!observable) continue;
        Recorder<std::shared_ptr<PlanetModel>> recorder;
        observable->AddListener(recorder.Listener());
        recorder.received.clear();
        a->RaiseChange();
        EXPECT_TRUE(recorder.received.empty()) << label;
        // What remains of the ended relay does not get in the way of the next model.
        observable->ForceSet(b);
        b->RaiseChange();
        EXPECT_EQ(recorder.received, (std::vector<std::shared_ptr<PlanetModel>>{b, b})) << label;
        EXPECT_EQ(b->OnChange.Count(), 1u) << label;
        EXPECT_EQ(a->OnChange.Count(), 0u) << label;
    }
}

TEST(ObservableModelRelayTest, AModelGoneFirstIsNeverReachedAgain) {
    Doomed<PlanetModel> storage;
    // The test, not the observables, decides when the model goes.
    std::shared_ptr<PlanetModel> unowned(&storage.Make(), [](PlanetModel*) {});
    auto b = std::make_shared<PlanetModel>();
    auto destroyed = std::make_unique<PlanetObservable>();
    PlanetObservable replaced;
    destroyed->Set(unowned);
    replaced.Set(unowned);
    // Ends the model while both observables still store it. The two steps that follow are the ways
    // an observable lets go of a model, and neither may touch the overwritten bytes.
    storage.Wipe();
    destroyed.reset();
    replaced.Set(b);
    b->RaiseChange();
    EXPECT_EQ(b->OnChange.Count(), 1u);
}

TEST(ObservableModelRelayTest, AnObservableDestroyedByAnEarlierListenerOfItsModelIsNotCalled) {
    auto a = std::make_shared<PlanetModel>();
    Doomed<PlanetObservable> storage;
    int earlier = 0;
    // Connected before the observable takes the model, so it runs ahead of the relay.
    Engine::Connection closer = a->Connect([&] {
        ++earlier;
        // Destroys the observable while the model is still going through its listeners.
        storage.Wipe();
    });
    storage.Make().Set(a);
    // The relay comes second in this very notification, after its observable went.
    a->RaiseChange();
    EXPECT_EQ(earlier, 1);
    // Only the `closer` connection is left; the relay went with its observable.
    EXPECT_EQ(a->OnChange.Count(), 1u);
}

TEST(ObservableModelRelayTest, AnObservableOfANonModelTypeDoesNotRelay) {
    auto a = std::make_shared<PlanetModel>();
    // The stored object is a model, but the observable's declared type is not. The declared type
    // decides, so no relay is registered.
    Observable<std::shared_ptr<Engine::SharedObject>> observable;
    observable.Set(a);
    EXPECT_EQ(a->OnChange.Count(), 0u);
}

TEST(ObservableModelTest, NamedChangesExposeTheNameOnlyWhileAnnounced) {
    PlanetModel model;
    std::vector<std::string> seen;
    model.AddListener([&] {
        seen.push_back(model.ChangedProperty.value_or("<none>"));
        // Raises a second change from inside the first. The condition keeps the nested
        // announcement from raising another.
        if (model.ChangedProperty == "Popups") model.RaiseChange("ColorId");
    });
    model.AddListener([&] { seen.push_back("second:" + model.ChangedProperty.value_or("<none>")); });
    model.RaiseChange("Popups");
    model.RaiseChange();
    // The nested change reaches both listeners before the outer one goes on, and the second
    // listener then sees "Popups" again. The outer name therefore has to be restored, not just
    // cleared, when the nested change ends.
    EXPECT_EQ(seen, (std::vector<std::string>{"Popups", "ColorId", "second:ColorId", "second:Popups",
                                              "<none>", "second:<none>"}));
    EXPECT_FALSE(model.ChangedProperty.has_value());
}

TEST(ObservableModelTest, AConnectedListenerHearsChangesUntilItsConnectionEnds) {
    PlanetModel model;
    int calls = 0;
    Engine::Connection connection = model.Connect([&] { ++calls; });
    model.RaiseChange();
    EXPECT_TRUE(connection.Connected());
    connection.Disconnect();
    model.RaiseChange("Stars");
    EXPECT_EQ(calls, 1);
    // Ending the connection removes the entry from the model as well as stopping the calls.
    EXPECT_EQ(model.OnChange.Count(), 0u);
}

TEST(ObservableModelTest, ADisposedModelKeepsItsValuesButReachesNobody) {
    PlanetModel model;
    model.Stars = 3;
    int calls = 0;
    model.AddListener([&] { ++calls; });
    // Drops the listener added above. From here on, adding or connecting is accepted without an
    // error but has no effect.
    model.Dispose();
    model.RaiseChange();
    model.AddListener([&] { ++calls; });
    Engine::Connection late = model.Connect([&] { ++calls; });
    EXPECT_FALSE(late.Connected());
    model.RaiseChange("Stars");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(model.IsDisposed);
    EXPECT_EQ(model.Stars, 3);
}

// --- untyped contract

TEST(ObservableUntypedTest, ReadsAndWritesThroughVariantsWithCheckedConversion) {
    Observable<int> number(4);
    IObservable& untyped = number;
    // Compares addresses, since a type is described by one shared object; int and int32_t lead to
    // the same one.
    EXPECT_EQ(&untyped.GetValueType(), &Engine::TypeOf<int32_t>());
    EXPECT_EQ(untyped.GetValueObject().As<int>(), 4);
    untyped.SetValueObject(Variant(9));
    EXPECT_EQ(number.Value(), 9);
    // Text is not converted to a number. The error is raised before anything is stored, so the 9
    // stays.
    EXPECT_THROW(untyped.SetValueObject(Variant("nine")), Engine::TypeError);
    EXPECT_EQ(number.Value(), 9);
}

TEST(ObservableUntypedTest, AnEmptyModelObservableStillReportsItsModelType) {
    Observable<std::shared_ptr<PlanetModel>> observable;
    Variant value = observable.GetValueObject();
    EXPECT_TRUE(value.IsNull());
    // Even with no model inside, the variant names the declared type, so a caller can tell what
    // may be written.
    EXPECT_EQ(value.Type(), &PlanetModel::StaticType());
    // An object of the base class is refused where the derived model type is required.
    EXPECT_THROW(observable.SetValueObject(Variant(std::make_shared<ObservableModel>())), Engine::TypeError);
}

TEST(ObservableUntypedTest, ATypedListenerOfABaseModelTypeIsCalledAndRemovedByIdentity) {
    auto a = std::make_shared<PlanetModel>();
    Observable<std::shared_ptr<PlanetModel>> observable(a);
    struct BaseRecorder {
        std::vector<std::shared_ptr<ObservableModel>> received;
        void OnModel(const std::shared_ptr<ObservableModel>& model) { received.push_back(model); }
    } recorder;
    // Builds a new listener on every call. Removing works all the same, because listeners are
    // matched by receiver and method and not by the object passed in.
    auto make = [&] {
        return AnyListener(
            AnyListener::DelegateOf<std::shared_ptr<ObservableModel>>::Bind<&BaseRecorder::OnModel>(
                &recorder));
    };
    IObservable& untyped = observable;
    untyped.AddListener(make());
    observable.ForceSet(a);
    // One call from adding and one from ForceSet; the model arrives as its base type.
    EXPECT_EQ(recorder.received.size(), 2u);
    EXPECT_EQ(recorder.received[0], a);
    untyped.RemoveListener(make());
    observable.ForceSet(a);
    EXPECT_EQ(recorder.received.size(), 2u);
    // The entry itself is gone, not just silent.
    EXPECT_EQ(observable.ListenerCount(), 0u);
}

TEST(ObservableUntypedTest, EnumerationListenersThroughTheUntypedContract) {
    Observable<Phase> observable(Phase::Running);
    std::vector<int64_t> values;
    AnyListener listener(AnyListener::DelegateOf<Engine::EnumValue>(
        [&](const Engine::EnumValue& value) { values.push_back(value.value); }));
    IObservable& untyped = observable;
    untyped.AddListener(listener);
    observable.Set(Phase::Done);
    // The same listener object serves for adding and for removing.
    untyped.RemoveListener(listener);
    observable.Set(Phase::Idle);
    // Running is delivered on adding and Done on the write; Idle comes after the removal.
    EXPECT_EQ(values, (std::vector<int64_t>{3, 7}));
    EXPECT_EQ(observable.GetValueObject().As<Phase>(), Phase::Idle);
}

TEST(ObservableUntypedTest, AnUntypedObjectObservableTakesEveryListenerAsUntyped) {
    Observable<Variant> observable(Variant(3));
    std::vector<Variant> seen;
    observable.AddListener(
        Observable<Variant>::UntypedListener([&](const Variant& v) { seen.push_back(v); }));
    observable.Set(Variant("x"));
    // Equal to the stored value, so it is not delivered. The two calls are the 3 on adding and the
    // first "x".
    observable.Set(Variant("x"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].As<std::string>(), "x");
    EXPECT_EQ(&observable.GetValueType(), &ValueTypes::Object());
}

TEST(ObservableTest, ConvertsToItsValueWhereAValueIsExpected) {
    Observable<int> observable(7);
    // The conversion is implicit, so an observable can stand where its value type is expected.
    int plain = observable;
    EXPECT_EQ(plain + 1, 8);
}

}  // namespace
