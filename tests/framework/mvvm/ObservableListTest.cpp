/*
 * Checks the observable that holds a shared list. A change means a different list object, not
 * different elements, so whoever edits a list in place has to call Invoke. Listeners and the base
 * class deal in the general IList pointer, which is why the element type is checked at run time
 * when a write arrives through the base or as a variant.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/mvvm/ObservableList.h"

namespace {

using namespace Framework::Mvvm;

using IntList = List<int>;

struct ListRecorder {
    std::vector<std::shared_ptr<IList>> received;
    void OnList(const std::shared_ptr<IList>& list) { received.push_back(list); }
};

TEST(ObservableListTest, ANewListObjectNotifiesTheSameObjectDoesNotEvenIfItsElementsChanged) {
    auto first = std::make_shared<IntList>(IntList{1, 2});
    ObservableList<int> observable(first);
    ListRecorder recorder;
    observable.AddListener(
        Observable<std::shared_ptr<IList>>::Listener::Bind<&ListRecorder::OnList>(&recorder));
    // This one call comes from adding the listener.
    ASSERT_EQ(recorder.received.size(), 1u);

    first->Items.push_back(3);
    // The pointer is the one already stored, so the added element goes unnoticed.
    observable.Set(first);
    EXPECT_EQ(recorder.received.size(), 1u);
    observable.Invoke();  // the owner announces an in-place edit itself
    EXPECT_EQ(recorder.received.size(), 2u);

    // Holds the same elements as `first` does by now, yet it notifies, because it is another
    // object.
    auto second = std::make_shared<IntList>(IntList{1, 2, 3});
    observable.Set(second);
    ASSERT_EQ(recorder.received.size(), 3u);
    EXPECT_EQ(recorder.received.back(), second);
    EXPECT_EQ(observable.Value(), second);
}

TEST(ObservableListTest, GetAtIndexReadsTheStoredListAndRefusesIndicesOutside) {
    ObservableList<int> empty;
    EXPECT_EQ(empty.Value(), nullptr);
    // Having no list counts as an index out of range and does not dereference null.
    EXPECT_THROW(empty.GetAtIndex(0), Engine::IndexOutOfRangeError);

    ObservableList<int> observable(std::make_shared<IntList>(IntList{4, 5}));
    EXPECT_EQ(observable.GetAtIndex(1), 5);
    // Two elements, so 0 and 1 are valid and 2 is the first index refused.
    EXPECT_THROW(observable.GetAtIndex(2), Engine::IndexOutOfRangeError);
}

TEST(ObservableListTest, ReportsTheListOfElementTypeAndRefusesAListOfAnotherElementType) {
    ObservableList<int> observable;
    EXPECT_EQ(&observable.GetValueType(), &IntList::StaticType());
    EXPECT_EQ(observable.GetValueType().Name(), "List<Int32>");
    EXPECT_TRUE(IList::StaticType().IsAssignableFrom(observable.GetValueType()));
    // The variant holds no list here but still carries the list type.
    EXPECT_EQ(observable.GetValueObject().Type(), &IntList::StaticType());

    auto floats = std::make_shared<List<float>>(List<float>{1.5f});
    EXPECT_THROW(observable.SetValueObject(Engine::Variant(floats)), Engine::TypeError);
    // Through the base reference a list of floats compiles, so only the run-time check can refuse
    // it.
    Observable<std::shared_ptr<IList>>& base = observable;
    EXPECT_THROW(base.Set(floats), Engine::TypeError);
    // Neither refused write has touched the stored value.
    EXPECT_EQ(observable.Value(), nullptr);

    auto ints = std::make_shared<IntList>(IntList{7});
    observable.SetValueObject(Engine::Variant(ints));
    EXPECT_EQ(observable.Value(), ints);
    EXPECT_EQ(ints->GetObjectAt(0).As<int>(), 7);
}

}  // namespace
