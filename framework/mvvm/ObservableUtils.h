#pragma once
// Creates an observable for a value type known only at run time (content names
// the type), returned through the untyped contract. The value kinds, text and
// the untyped value are known from the start; other types (enumerations,
// models) are made known once with RegisterType; any other object or shared
// object type gets an observable of object refs or shared objects that reports
// and checks that type.
//   auto observable = ObservableUtils::CreateObservableOfType(TypeOf<float>());
#include <memory>

#include "engine/core/TypeInfo.h"
#include "framework/mvvm/IObservable.h"
#include "framework/mvvm/Observable.h"

namespace Framework::Mvvm {

class ObservableUtils {
public:
    using Factory = std::shared_ptr<IObservable> (*)();

    ObservableUtils() = delete;

    // Throws Engine::ArgumentError for a type no observable can be made for.
    static std::shared_ptr<IObservable> CreateObservableOfType(const Engine::TypeInfo& type);

    // Makes Observable<T> creatable by its value type's descriptor.
    template <class T>
    static void RegisterType() {
        RegisterFactory(ValueTraits<T>::Type(),
                        [] { return std::shared_ptr<IObservable>(std::make_shared<Observable<T>>()); });
    }
    static void RegisterFactory(const Engine::TypeInfo& type, Factory factory);
};

}  // namespace Framework::Mvvm
