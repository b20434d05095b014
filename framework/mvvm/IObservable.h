#pragma once
// The untyped contract of every observable value holder (values, triggers,
// lists, commands): components look observables up by name and bind to them
// through this without knowing the value type.
#include "engine/core/Connection.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Variant.h"
#include "framework/mvvm/AnyListener.h"

namespace Framework::Mvvm {

class IObservable {
public:
    virtual ~IObservable() = default;

    virtual const Engine::TypeInfo& GetValueType() const = 0;
    virtual Engine::Variant GetValueObject() const = 0;
    // Throws Engine::TypeError when the value does not convert to the value type.
    virtual void SetValueObject(const Engine::Variant& value) = 0;
    virtual void AddListener(const AnyListener& listener) = 0;
    virtual void RemoveListener(const AnyListener& listener) = 0;
    // Adds like AddListener, for as long as the returned connection lasts (an
    // empty connection when nothing was added).
    virtual Engine::Connection Connect(const AnyListener& listener) = 0;
    // Notifies the listeners with the current value (fires a trigger, runs a command).
    virtual void Invoke() = 0;

    // True for ObservableTrigger, whose new listeners are not called at once.
    virtual bool IsTrigger() const { return false; }
    // True for commands (ObservableAction).
    virtual bool IsAction() const { return false; }
};

}  // namespace Framework::Mvvm
