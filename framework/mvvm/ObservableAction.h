#pragma once
// Named commands: a view model publishes a handler, a binder calls it, with an
// optional parameter that stays set between calls. An action has one handler
// and no listeners. `ObservableAction<>` takes no argument; `ObservableAction<T>`
// calls its handler with ParamValue converted to T.
//   _selectLevel.Set(ObservableAction<int>::Handler::Bind<&LevelVM::Select>(this));
//   _selectLevel.SetParamValue(3);  _selectLevel.Invoke();   // Select(3)
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/SharedObject.h"
#include "engine/core/Variant.h"
#include "framework/mvvm/IObservable.h"
#include "framework/mvvm/ValueTraits.h"
#include "framework/mvvm/ValueTypes.h"

namespace Framework::Mvvm {

class IObservableAction : public IObservable {
public:
    virtual const Engine::TypeInfo& GetParamValueType() const = 0;
    virtual const Engine::Variant& ParamValue() const = 0;
    virtual void SetParamValue(const Engine::Variant& value) = 0;

    bool IsAction() const final { return true; }
    // Actions have no listeners.
    void AddListener(const AnyListener&) final {}
    void RemoveListener(const AnyListener&) final {}
    Engine::Connection Connect(const AnyListener&) final { return {}; }
};

// A command's handler carried as an untyped value (what GetValueObject returns).
template <class Handler>
class ActionHandler : public Engine::SharedObject {
public:
    explicit ActionHandler(Handler handler) : Value(std::move(handler)) {}
    const Engine::TypeInfo& GetType() const override { return StaticType(); }
    static const Engine::TypeInfo& StaticType();

    Handler Value;
};

namespace detail {
template <class P>
struct ActionParameter {
    using Type = std::conditional_t<std::is_enum_v<P>, Engine::EnumValue, P>;
};
template <>
struct ActionParameter<void> {
    using Type = void;
};

template <class Handler>
struct HandlerParameter;
template <>
struct HandlerParameter<Engine::Delegate<void()>> {
    using Type = void;
};
template <class P>
struct HandlerParameter<Engine::Delegate<void(const P&)>> {
    using Type = typename ActionParameter<P>::Type;
};

template <class Handler>
Engine::Variant HandlerObject(const Handler& handler, const Engine::TypeInfo& declared) {
    if (!handler) return Engine::Variant::Empty(declared);
    return Engine::Variant(std::make_shared<ActionHandler<Handler>>(handler));
}

template <class Handler>
Handler HandlerFromObject(const Engine::Variant& value) {
    if (value.IsNull()) return nullptr;
    return value.As<std::shared_ptr<ActionHandler<Handler>>>()->Value;
}
}  // namespace detail

template <class Handler>
const Engine::TypeInfo& ActionHandler<Handler>::StaticType() {
    return ValueTypes::CallbackOf<typename detail::HandlerParameter<Handler>::Type>();
}

template <class T = void>
class ObservableAction : public IObservableAction {
public:
    using Handler = Engine::Delegate<void(const T&)>;

    ObservableAction() = default;
    explicit ObservableAction(Handler handler) : _value(std::move(handler)) {}
    ObservableAction(const ObservableAction&) = delete;
    ObservableAction& operator=(const ObservableAction&) = delete;

    const Handler& Value() const { return _value; }
    void Set(Handler handler) { _value = std::move(handler); }

    // Sets ParamValue to the default of T when it is none, then calls the
    // handler (if any) with it. A parameter that does not convert to T is an
    // Engine::TypeError.
    void Invoke() override {
        if (_paramValue.IsNull()) _paramValue = ValueTraits<T>::ToVariant(ValueTraits<T>::Default());
        if (!_value) return;
        Handler handler = _value;  // the handler may replace itself
        handler(ValueTraits<T>::FromVariant(_paramValue));
    }

    const Engine::TypeInfo& GetParamValueType() const override { return ValueTraits<T>::Type(); }
    const Engine::Variant& ParamValue() const override { return _paramValue; }
    void SetParamValue(const Engine::Variant& value) override { _paramValue = value; }

    const Engine::TypeInfo& GetValueType() const override { return ActionHandler<Handler>::StaticType(); }
    Engine::Variant GetValueObject() const override { return detail::HandlerObject(_value, GetValueType()); }
    void SetValueObject(const Engine::Variant& value) override {
        _value = detail::HandlerFromObject<Handler>(value);
    }

private:
    Handler _value;
    Engine::Variant _paramValue;
};

template <>
class ObservableAction<void> : public IObservableAction {
public:
    using Handler = Engine::Delegate<void()>;

    ObservableAction() = default;
    explicit ObservableAction(Handler handler) : _value(std::move(handler)) {}
    ObservableAction(const ObservableAction&) = delete;
    ObservableAction& operator=(const ObservableAction&) = delete;

    const Handler& Value() const { return _value; }
    void Set(Handler handler) { _value = std::move(handler); }

    void Invoke() override {
        if (!_value) return;
        Handler handler = _value;  // the handler may replace itself
        handler();
    }

    const Engine::TypeInfo& GetParamValueType() const override { return ValueTypes::Object(); }
    const Engine::Variant& ParamValue() const override { return _paramValue; }
    void SetParamValue(const Engine::Variant& value) override { _paramValue = value; }

    const Engine::TypeInfo& GetValueType() const override { return ActionHandler<Handler>::StaticType(); }
    Engine::Variant GetValueObject() const override { return detail::HandlerObject(_value, GetValueType()); }
    void SetValueObject(const Engine::Variant& value) override {
        _value = detail::HandlerFromObject<Handler>(value);
    }

private:
    Handler _value;
    Engine::Variant _paramValue;
};

}  // namespace Framework::Mvvm
