#pragma once
// An observable whose value is a list. Writing compares list identity: a new
// list object notifies, the same object again does not, even if its elements
// changed; an owner that edits the list in place calls Invoke() afterwards.
//   ObservableList<int> scores(std::make_shared<List<int>>(List<int>{1, 2}));
//   scores.Value()->Items.push_back(3);  scores.Invoke();
#include <memory>
#include <string>

#include "framework/mvvm/List.h"
#include "framework/mvvm/Observable.h"

namespace Framework::Mvvm {

template <class T>
class ObservableList : public Observable<std::shared_ptr<IList>> {
public:
    using Base = Observable<std::shared_ptr<IList>>;
    using ListType = List<T>;

    ObservableList() = default;
    explicit ObservableList(std::shared_ptr<ListType> list) : Base(std::shared_ptr<IList>(std::move(list))) {}

    // The stored list (null when none).
    std::shared_ptr<ListType> Value() const { return std::dynamic_pointer_cast<ListType>(_value); }
    std::shared_ptr<ListType> GetValue() const { return Value(); }

    using Base::Set;
    // Throws Engine::TypeError for a list of another element type.
    void Set(const std::shared_ptr<IList>& list) override {
        Check(list);
        Base::Set(list);
    }
    void Set(const std::shared_ptr<ListType>& list) { Base::Set(std::shared_ptr<IList>(list)); }

    // Element `index` of the stored list; throws Engine::IndexOutOfRangeError
    // outside the list (and when there is no list).
    const T& GetAtIndex(size_t index) const {
        const auto* list = dynamic_cast<const ListType*>(_value.get());
        if (!list)
            throw Engine::IndexOutOfRangeError("Index " + std::to_string(index) + " of a missing list");
        return list->At(index);
    }

    const Engine::TypeInfo& GetValueType() const override { return ListType::StaticType(); }
    Engine::Variant GetValueObject() const override {
        if (!_value) return Engine::Variant::Empty(ListType::StaticType());
        return Engine::Variant(_value);
    }
    void SetValueObject(const Engine::Variant& value) override {
        Set(std::shared_ptr<IList>(value.As<std::shared_ptr<ListType>>()));
    }

private:
    static void Check(const std::shared_ptr<IList>& list) {
        if (list && !dynamic_cast<const ListType*>(list.get())) {
            throw Engine::TypeError("Cannot store a " + std::string(list->GetType().Name()) +
                                    " in an observable " + std::string(ListType::StaticType().Name()));
        }
    }
};

}  // namespace Framework::Mvvm
