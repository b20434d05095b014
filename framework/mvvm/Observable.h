#pragma once
// A single observable value. Writing a value equal to the current one notifies
// nobody; adding a listener calls it at once with the current value; listeners
// run in the order they were added, enumeration listeners first, then typed,
// then untyped ones. An observable of a model type also relays the model's
// RaiseChange() to its listeners.
//   Observable<int> count(3);
//   count.AddListener(Observable<int>::Listener::Bind<&View::OnCount>(view));  // OnCount(3) now
//   count.Set(4);                                                             // OnCount(4)
// Connect() adds the same way and returns the connection that owns the listener:
//   _connection = count.Connect(Observable<int>::Listener::Bind<&View::OnCount>(view));
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Variant.h"
#include "framework/mvvm/AnyListener.h"
#include "framework/mvvm/IObservable.h"
#include "framework/mvvm/IObservableModel.h"
#include "framework/mvvm/ValueTraits.h"

namespace Framework::Mvvm {

namespace detail {
// Logs the refusal of a listener whose parameter does not fit the value type.
void LogRefusedListener();
}  // namespace detail

template <class T>
class Observable : public IObservable {
public:
    using ValueType = T;
    using Traits = ValueTraits<T>;
    using Listener = Engine::Delegate<void(const T&)>;
    using UntypedListener = Engine::Delegate<void(const Engine::Variant&)>;
    using EnumListener = Engine::Delegate<void(const Engine::EnumValue&)>;

    Observable() : _value(Traits::Default()) {}
    // Holds `value` without notifying and without relaying a model given here.
    explicit Observable(T value) : _value(std::move(value)) {}
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    const T& Value() const { return _value; }
    const T& GetValue() const { return _value; }
    operator const T&() const { return _value; }  // NOLINT: an observable reads as its value

    // Stores and notifies unless `value` equals the current value.
    virtual void Set(const T& value) {
        if (Traits::Equals(_value, value)) return;
        ForceSet(value);
    }
    // Stores and notifies even when `value` equals the current value.
    void ForceSet(const T& value) {
        if constexpr (Traits::IS_MODEL) RelayChangesOf(value);
        _value = value;
        Invoke();
    }

    void Invoke() override { Notify(); }

    // --- listeners
    void AddListener(const Listener& listener) requires(!std::is_same_v<T, Engine::Variant>) {
        _listener.Add(listener);
        if (_callsNewListener) CallNow(listener);
    }
    void RemoveListener(const Listener& listener) requires(!std::is_same_v<T, Engine::Variant>) {
        _listener.Remove(listener);
    }
    // Refused (with a logged error) unless T is a reference type.
    void AddListener(const UntypedListener& listener) {
        if constexpr (!Traits::IS_REFERENCE) {
            detail::LogRefusedListener();
        } else {
            _listenerObject.Add(listener);
            if (_callsNewListener) CallNow(listener);
        }
    }
    void RemoveListener(const UntypedListener& listener) { _listenerObject.Remove(listener); }
    void AddListener(const EnumListener& listener) requires std::is_enum_v<T> {
        _listenerEnum.Add(listener);
        CallNow(listener);
    }
    void RemoveListener(const EnumListener& listener) requires std::is_enum_v<T> {
        _listenerEnum.Remove(listener);
    }

    void AddListener(const AnyListener& listener) override;
    void RemoveListener(const AnyListener& listener) override;

    Engine::Connection Connect(const Listener& listener) requires(!std::is_same_v<T, Engine::Variant>) {
        return ConnectAndCall(_listener, listener, _callsNewListener);
    }
    Engine::Connection Connect(const UntypedListener& listener) {
        if constexpr (!Traits::IS_REFERENCE) {
            detail::LogRefusedListener();
            return {};
        } else {
            return ConnectAndCall(_listenerObject, listener, _callsNewListener);
        }
    }
    Engine::Connection Connect(const EnumListener& listener) requires std::is_enum_v<T> {
        return ConnectAndCall(_listenerEnum, listener, true);
    }
    Engine::Connection Connect(const AnyListener& listener) override;

    // --- untyped contract
    const Engine::TypeInfo& GetValueType() const override { return Traits::Type(); }
    Engine::Variant GetValueObject() const override { return Traits::ToVariant(_value); }
    void SetValueObject(const Engine::Variant& value) override { Set(Traits::FromVariant(value)); }
    bool IsTrigger() const override { return !_callsNewListener; }

    size_t ListenerCount() const {
        return _listener.Count() + _listenerObject.Count() + _listenerEnum.Count();
    }

protected:
    struct TriggerTag {};
    // For triggers: new listeners are not called at once.
    explicit Observable(TriggerTag) : _value(Traits::Default()), _callsNewListener(false) {}

    // Calls the three lists in order; each receives the value held when its turn begins.
    void Notify() {
        if constexpr (std::is_enum_v<T>) {
            if (!_listenerEnum.Empty()) {
                Engine::EnumValue value{&Engine::TypeOf<T>(), static_cast<int64_t>(_value)};
                _listenerEnum.Invoke(value);
            }
        }
        if constexpr (!std::is_same_v<T, Engine::Variant>) {
            if (!_listener.Empty()) {
                T value = _value;
                _listener.Invoke(value);
            }
        }
        if (!_listenerObject.Empty()) {
            Engine::Variant value = Traits::ToVariant(_value);
            _listenerObject.Invoke(value);
        }
    }

    T _value;

private:
    Engine::Delegate<void()> RelayListener() {
        return Engine::Delegate<void()>::template Bind<&Observable::Invoke>(this);
    }

    // Relays `model`'s changes from now on, and the previous model's no more.
    void RelayChangesOf(const T& model) requires Traits::IS_MODEL {
        _modelRelay = model ? model->Connect(RelayListener()) : Engine::Connection();
    }

    // A listener that fails on its first call stays added, as AddListener leaves
    // it, and the failure reaches the caller.
    template <class List, class L>
    Engine::Connection ConnectAndCall(List& list, const L& listener, bool callNow) {
        Engine::Connection connection = list.Connect(listener);
        if (callNow) {
            try {
                CallNow(listener);
            } catch (...) {
                connection.Release();
                throw;
            }
        }
        return connection;
    }

    void CallNow(const Listener& listener) const requires(!std::is_same_v<T, Engine::Variant>) {
        T value = _value;
        listener(value);
    }
    void CallNow(const UntypedListener& listener) const {
        Engine::Variant value = Traits::ToVariant(_value);
        listener(value);
    }
    void CallNow(const EnumListener& listener) const requires std::is_enum_v<T> {
        Engine::EnumValue value{&Engine::TypeOf<T>(), static_cast<int64_t>(_value)};
        listener(value);
    }

    // A typed listener whose parameter is a base of T (models, object refs):
    // called through a converting wrapper that stands for it in the typed list.
    struct Adapted {
        AnyListener original;
        Listener wrapper;
    };

    using TypedList = std::conditional_t<std::is_same_v<T, Engine::Variant>,
                                         Engine::Event<const Engine::Variant&>, Engine::Event<const T&>>;

    Engine::Event<const Engine::EnumValue&> _listenerEnum;
    TypedList _listener;
    Engine::Event<const Engine::Variant&> _listenerObject;
    std::vector<Adapted> _adapted;
    bool _callsNewListener = true;
    // Model types only: the relay's membership in the held model's listeners.
    // Last, so that it ends before the lists it feeds go.
    struct NoRelay {};
    [[no_unique_address]] std::conditional_t<Traits::IS_MODEL, Engine::Connection, NoRelay> _modelRelay;
};

template <class T>
void Observable<T>::AddListener(const AnyListener& listener) {
    if (!listener) return;
    if constexpr (std::is_enum_v<T>) {
        if (const EnumListener* enumListener = listener.Get<Engine::EnumValue>()) {
            AddListener(*enumListener);
            return;
        }
    }
    if (const UntypedListener* untyped = listener.Get<Engine::Variant>()) {
        AddListener(*untyped);
        return;
    }
    if constexpr (!std::is_same_v<T, Engine::Variant>) {
        if (const Listener* typed = listener.Get<T>()) {
            AddListener(*typed);
            return;
        }
        if constexpr (detail::IsSharedPtr<T>::value || detail::IsRef<T>::value) {
            if (listener.Kind() == ListenerKind::Typed &&
                ValueTypes::IsAssignableFrom(listener.ParameterType(), this->GetValueType())) {
                Listener wrapper = [original = listener](const T& value) {
                    original.CallUntyped(Traits::ToVariant(value));
                };
                _adapted.push_back({listener, wrapper});
                AddListener(wrapper);
                return;
            }
        }
    }
    detail::LogRefusedListener();
}

template <class T>
Engine::Connection Observable<T>::Connect(const AnyListener& listener) {
    if (!listener) return {};
    if constexpr (std::is_enum_v<T>) {
        if (const EnumListener* enumListener = listener.Get<Engine::EnumValue>())
            return Connect(*enumListener);
    }
    if (const UntypedListener* untyped = listener.Get<Engine::Variant>()) return Connect(*untyped);
    if constexpr (!std::is_same_v<T, Engine::Variant>) {
        if (const Listener* typed = listener.Get<T>()) return Connect(*typed);
        if constexpr (detail::IsSharedPtr<T>::value || detail::IsRef<T>::value) {
            if (listener.Kind() == ListenerKind::Typed &&
                ValueTypes::IsAssignableFrom(listener.ParameterType(), this->GetValueType())) {
                // The connection owns the converting wrapper; nothing to find it by later.
                return Connect(Listener([original = listener](const T& value) {
                    original.CallUntyped(Traits::ToVariant(value));
                }));
            }
        }
    }
    detail::LogRefusedListener();
    return {};
}

template <class T>
void Observable<T>::RemoveListener(const AnyListener& listener) {
    if (!listener) return;
    if constexpr (std::is_enum_v<T>) {
        if (const EnumListener* enumListener = listener.Get<Engine::EnumValue>()) {
            _listenerEnum.Remove(*enumListener);
            return;
        }
    }
    if (const UntypedListener* untyped = listener.Get<Engine::Variant>()) {
        _listenerObject.Remove(*untyped);
        return;
    }
    if constexpr (!std::is_same_v<T, Engine::Variant>) {
        if (const Listener* typed = listener.Get<T>()) {
            _listener.Remove(*typed);
            return;
        }
        for (size_t i = _adapted.size(); i-- > 0;) {
            if (_adapted[i].original == listener) {
                _listener.Remove(_adapted[i].wrapper);
                _adapted.erase(_adapted.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
}

}  // namespace Framework::Mvvm
