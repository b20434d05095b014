#pragma once
// An authored reference to a published observable: a component and a name.
// The observer looks the name up in the component's name table on every use,
// reads the value, adds its one listener, or invokes it. A name that does not
// resolve unbinds the observer for good (its stored name becomes empty).
// A component hands the listener's connection to its own connections, which
// end when it is destroyed:
//   Connections() += _observer.Connect<int>(Delegate<void(const int&)>::Bind<&Foo::OnCount>(this));
// AddListener keeps the connection in the observer instead (it ends when the
// observer is disposed or goes away).
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "framework/core/IDisposable.h"
#include "framework/mvvm/AnyListener.h"
#include "framework/mvvm/IHasObservables.h"
#include "framework/mvvm/IObservable.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableAction.h"

namespace Framework::Mvvm {

namespace detail {
template <class T>
struct IsDelegate : std::false_type {};
template <class R, class... A>
struct IsDelegate<Engine::Delegate<R(A...)>> : std::true_type {};
}  // namespace detail

class ObserverBase : public IDisposable {
    ENGINE_RECORD(ObserverBase, void)

public:
    static void DescribeFields(Engine::Fields<ObserverBase>& fields) {
        fields.Add<&ObserverBase::_component>("_component");
        fields.Add<&ObserverBase::_observableName>("_observableName");
    }

    ObserverBase() = default;
    ObserverBase(Engine::Component* component, std::string observableName)
        : _component(component), _observableName(std::move(observableName)) {}
    // A copy names the same observable but holds no listener.
    ObserverBase(const ObserverBase& other)
        : _component(other._component), _observableName(other._observableName) {}
    ObserverBase& operator=(const ObserverBase& other) {
        _component = other._component;
        _observableName = other._observableName;
        return *this;
    }
    ~ObserverBase() override = default;

    Engine::Component* Component() const { return _component.Get(); }
    void SetComponent(Engine::Component* component) { _component = component; }
    const std::string& ObservableName() const { return _observableName; }
    void SetObservableName(std::string name) { _observableName = std::move(name); }

    // The component's name table holder, or null when it publishes none.
    IHasObservables* Observables() const { return Engine::Cast<IHasObservables>(_component.Get()); }
    // The looked-up observable, or null.
    virtual IObservable* Observable() = 0;

    bool HasComponent() const { return _component.Get() != nullptr; }
    bool IsSet() { return HasComponent() && Observable() != nullptr; }
    bool ListenerIsSet() { return IsSet() && HasListener(); }
    // Whether this observer holds a listener, without looking the name up
    // (for callers that have just looked it up themselves). A listener whose
    // connection ended (its owner let go of it) is held no more.
    bool HasListener() const { return _listener && (!_watch.Watching() || _watch.Connected()); }
    // The found observable's value type, or null.
    const Engine::TypeInfo* GetValueType() {
        IObservable* observable = Observable();
        return observable ? &observable->GetValueType() : nullptr;
    }

    // The current value as T; the default of T when unbound. A value that does
    // not convert to T is an Engine::TypeError.
    template <class T>
    T GetValue();

    // Adds the listener when the observable's value type is a T (or T is the
    // universal object or enumeration type) and this observer holds no listener
    // yet. Components that accept several types call this once per type in
    // their order of preference: the first that matches wins.
    template <class T>
    void AddListener(const Engine::Delegate<void(const T&)>& listener);
    // Adds like AddListener, but the caller holds the listener through the
    // returned connection (empty when nothing was added). The observer still
    // counts the listener as its one listener while the connection lasts.
    template <class T>
    [[nodiscard]] Engine::Connection Connect(const Engine::Delegate<void(const T&)>& listener);

    // Removes this observer's listener from the observable and forgets it.
    void RemoveListener();
    // Re-notifies a value, fires a trigger or runs a command.
    void Invoke();
    void Dispose() override { RemoveListener(); }

protected:
    Engine::Ref<Engine::Component> _component;
    std::string _observableName;
    AnyListener _listener;
    Engine::Connection _connection;
    Engine::ConnectionWatch _watch;
};

class Observer : public ObserverBase {
    ENGINE_RECORD(Observer, ObserverBase)

public:
    using ObserverBase::ObserverBase;

    IObservable* Observable() override;
};

template <class T>
T ObserverBase::GetValue() {
    IObservable* observable = Observable();
    if (!observable) return ValueTraits<T>::Default();
    if (observable->IsAction()) {
        Engine::Variant handler = observable->GetValueObject();
        if constexpr (detail::IsDelegate<T>::value) {
            if (handler.IsNull()) return T();
            return handler.As<std::shared_ptr<ActionHandler<T>>>()->Value;
        } else {
            return ValueTraits<T>::FromVariant(handler);
        }
    }
    if constexpr (!std::is_same_v<T, Engine::Variant> && !detail::IsDelegate<T>::value) {
        if (&observable->GetValueType() != &ValueTypes::Object() &&
            ValueTypes::IsAssignableFrom(observable->GetValueType(), ValueTraits<T>::Type())) {
            if (auto* typed = dynamic_cast<Mvvm::Observable<T>*>(observable)) return typed->Value();
        }
    }
    if constexpr (detail::IsDelegate<T>::value) {
        throw Engine::TypeError("Observable " + _observableName + " is not a command");
    } else {
        return ValueTraits<T>::FromVariant(observable->GetValueObject());
    }
}

template <class T>
void ObserverBase::AddListener(const Engine::Delegate<void(const T&)>& listener) {
    if (Engine::Connection connection = Connect(listener)) _connection = std::move(connection);
}

template <class T>
Engine::Connection ObserverBase::Connect(const Engine::Delegate<void(const T&)>& listener) {
    IObservable* observable = Observable();
    if (!observable || HasListener()) return {};
    if (!ValueTypes::IsAssignableFrom(ValueTypes::Of<T>(), observable->GetValueType())) return {};
    // Recorded before the at-once call, so the listener already counts as held there.
    _listener = AnyListener(listener);
    _watch.Reset();
    Engine::Connection connection = observable->Connect(_listener);
    if (!_listener) return {};  // removed by its own first call (the connection ends here)
    _watch = Engine::ConnectionWatch(connection);
    return connection;
}

}  // namespace Framework::Mvvm
