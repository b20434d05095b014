#pragma once
// One listener of any parameter type, as it passes through the untyped
// observable contract (IObservable::AddListener) and as an observer keeps it.
// It owns a copy of the delegate and keeps its identity: two AnyListeners are
// equal when they wrap delegates of the same type that are equal.
//   AnyListener listener(Delegate<void(const int&)>::Bind<&Foo::OnCount>(foo));
#include <memory>
#include <typeinfo>

#include "engine/core/Delegate.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Variant.h"
#include "framework/mvvm/ValueTraits.h"
#include "framework/mvvm/ValueTypes.h"

namespace Framework::Mvvm {

// Which list of an observable a listener belongs to.
enum class ListenerKind { Typed, Untyped, Enumeration };

class AnyListener {
public:
    template <class P>
    using DelegateOf = Engine::Delegate<void(const P&)>;

    AnyListener() = default;
    template <class P>
    explicit AnyListener(DelegateOf<P> listener)
        : _delegate(std::make_shared<DelegateOf<P>>(std::move(listener))), _ops(&OPS<P>) {}

    explicit operator bool() const { return _delegate != nullptr; }

    // The parameter's descriptor: the universal object type for an untyped
    // listener, the universal enumeration type for an enumeration listener.
    const Engine::TypeInfo& ParameterType() const { return _ops->parameterType(); }
    ListenerKind Kind() const { return _ops->kind; }

    // The wrapped delegate when it takes exactly P, else null.
    template <class P>
    const DelegateOf<P>* Get() const {
        if (!_delegate || _ops != &OPS<P>) return nullptr;
        return static_cast<const DelegateOf<P>*>(_delegate.get());
    }

    // Calls the listener with an untyped value converted to its parameter type
    // (throws Engine::TypeError when the value does not convert).
    void CallUntyped(const Engine::Variant& value) const { _ops->callUntyped(_delegate.get(), value); }

    bool operator==(const AnyListener& other) const {
        if (!_delegate || !other._delegate) return !_delegate && !other._delegate;
        return _ops == other._ops && _ops->equals(_delegate.get(), other._delegate.get());
    }

private:
    struct Ops {
        const Engine::TypeInfo& (*parameterType)();
        ListenerKind kind;
        bool (*equals)(const void*, const void*);
        void (*callUntyped)(const void*, const Engine::Variant&);
    };

    template <class P>
    static constexpr ListenerKind KindOf() {
        if constexpr (std::is_same_v<P, Engine::Variant>) {
            return ListenerKind::Untyped;
        } else if constexpr (std::is_same_v<P, Engine::EnumValue>) {
            return ListenerKind::Enumeration;
        } else {
            return ListenerKind::Typed;
        }
    }

    template <class P>
    static inline const Ops OPS{
        &ValueTypes::Of<P>,
        KindOf<P>(),
        [](const void* a, const void* b) {
            return *static_cast<const DelegateOf<P>*>(a) == *static_cast<const DelegateOf<P>*>(b);
        },
        [](const void* listener, const Engine::Variant& value) {
            const auto& call = *static_cast<const DelegateOf<P>*>(listener);
            if (call && call.IsReceiverAlive()) call(ValueTraits<P>::FromVariant(value));
        },
    };

    std::shared_ptr<const void> _delegate;
    const Ops* _ops = nullptr;
};

}  // namespace Framework::Mvvm
