#pragma once
// The list an ObservableList holds: a shared object, so that observables of
// lists compare by identity and untyped code (list binders, the untyped value)
// can count and read it without knowing the element type.
//   auto items = std::make_shared<List<int>>(std::vector<int>{1, 2, 3});
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/SharedObject.h"
#include "engine/core/Variant.h"
#include "framework/mvvm/ValueTraits.h"

namespace Framework::Mvvm {

class IList : public Engine::SharedObject {
    ENGINE_TYPE(IList, Engine::SharedObject)

public:
    virtual size_t Count() const = 0;
    // Element `index` as an untyped value; throws Engine::IndexOutOfRangeError.
    virtual Engine::Variant GetObjectAt(size_t index) const = 0;
    virtual const Engine::TypeInfo& ElementType() const = 0;

protected:
    [[noreturn]] static void ThrowOutOfRange(size_t index, size_t count) {
        throw Engine::IndexOutOfRangeError("Index " + std::to_string(index) +
                                           " is out of range for a list of " + std::to_string(count));
    }
};

template <class T>
class List : public IList {
public:
    static const Engine::TypeInfo& StaticType() {
        static const Engine::TypeInfo info("List<" + std::string(ValueTraits<T>::Type().Name()) + ">",
                                           &IList::StaticType(), {});
        return info;
    }
    const Engine::TypeInfo& GetType() const override { return StaticType(); }

    List() = default;
    List(std::initializer_list<T> items) : Items(items) {}
    explicit List(std::vector<T> items) : Items(std::move(items)) {}

    size_t Count() const override { return Items.size(); }
    Engine::Variant GetObjectAt(size_t index) const override { return ValueTraits<T>::ToVariant(At(index)); }
    const Engine::TypeInfo& ElementType() const override { return ValueTraits<T>::Type(); }

    // Throws Engine::IndexOutOfRangeError.
    const T& At(size_t index) const {
        if (index >= Items.size()) ThrowOutOfRange(index, Items.size());
        return Items[index];
    }
    T& At(size_t index) {
        if (index >= Items.size()) ThrowOutOfRange(index, Items.size());
        return Items[index];
    }

    std::vector<T> Items;
};

}  // namespace Framework::Mvvm
