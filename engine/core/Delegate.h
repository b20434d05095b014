#pragma once
// A callback with identity. A delegate bound to a receiver and a member function
// equals any other bound to the same receiver and member, even one made
// separately, so listeners can be removed by making the same delegate again:
//   auto d = Delegate<void(int)>::Bind<&Foo::OnValue>(foo);
//   observable.RemoveListener(Delegate<void(int)>::Bind<&Foo::OnValue>(foo));  // removes d
// A delegate made from a lambda equals only itself (and its copies). A receiver
// that is an engine object is remembered by handle: once it is destroyed the
// delegate reads as gone (`IsReceiverAlive()`), and listener lists skip it.
// Binding a member function, or a lambda whose captures copy trivially and fit
// in two words, allocates nothing; larger lambdas are kept in one shared box.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/InlineFunction.h"
#include "engine/core/Object.h"

namespace Engine {

namespace detail {
// One distinct address per bound function: the identity of the operation.
template <auto Function>
inline constexpr char DELEGATE_KEY = 0;

// Identities of lambdas held in place: odd numbers, so never an address.
inline uintptr_t NextLambdaKey() {
    static std::atomic<uintptr_t> next{1};
    return next.fetch_add(2, std::memory_order_relaxed);
}
}  // namespace detail

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
    using Call = InlineFunction<R(Args...), 2>;

public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}  // NOLINT

    // From a lambda or any callable object (not another delegate).
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, F&, Args...>)
        Delegate(F&& function) {  // NOLINT: lambdas convert implicitly, like a function pointer would
        using Functor = std::remove_cvref_t<F>;
        if constexpr (Call::template FITS<Functor>) {
            _call = Call(std::forward<F>(function));
            _key = detail::NextLambdaKey();
        } else {
            auto owned = std::make_shared<Functor>(std::forward<F>(function));
            Functor* box = owned.get();
            _call = Call([box](Args... args) -> R { return (*box)(std::forward<Args>(args)...); });
            _key = reinterpret_cast<uintptr_t>(box);
            _owned = std::move(owned);
        }
    }

    // Bound to a member function of a receiver.
    template <auto Method, class C>
    static Delegate Bind(C* receiver) {
        Delegate delegate;
        delegate._call = Call::template Bind<Method>(receiver);
        delegate._key = reinterpret_cast<uintptr_t>(&detail::DELEGATE_KEY<Method>);
        delegate.Guard(receiver);
        return delegate;
    }

    // Bound to a free or static function.
    template <auto Function>
    static Delegate Bind() {
        Delegate delegate;
        delegate._call = Call::template Bind<Function>();
        delegate._key = reinterpret_cast<uintptr_t>(&detail::DELEGATE_KEY<Function>);
        return delegate;
    }

    // A lambda that speaks for `receiver`: it reads as gone once the receiver is
    // destroyed, like a member delegate of that receiver.
    template <class F>
    static Delegate Guarded(const Object* receiver, F&& function) {
        Delegate delegate(std::forward<F>(function));
        delegate.Guard(receiver);
        return delegate;
    }

    R operator()(Args... args) const { return _call(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(_call); }

    // False once the engine object this delegate was bound to has been destroyed;
    // true for every delegate without such a receiver.
    bool IsReceiverAlive() const {
        return _receiverSlot == 0 || ObjectTable::IsStillAlive(_receiverSlot, _receiverGeneration);
    }

    bool operator==(const Delegate& other) const {
        return _key == other._key && _call.FirstWord() == other._call.FirstWord();
    }
    bool operator==(std::nullptr_t) const { return !_call; }

private:
    template <class C>
    void Guard(const C* receiver) {
        if constexpr (std::is_base_of_v<Object, C>) {
            if (receiver && receiver->IsAlive()) {
                _receiverSlot = receiver->Slot();
                _receiverGeneration = receiver->Generation();
            }
        }
    }

    Call _call;
    uintptr_t _key = 0;
    uint32_t _receiverSlot = 0;
    uint32_t _receiverGeneration = 0;
    std::shared_ptr<void> _owned;
};

}  // namespace Engine
