#pragma once
// A callback with identity. A delegate bound to a receiver and a member function
// equals any other bound to the same receiver and member, even one made
// separately, so listeners can be removed by making the same delegate again:
//   auto d = Delegate<void(int)>::Bind<&Foo::OnValue>(foo);
//   observable.RemoveListener(Delegate<void(int)>::Bind<&Foo::OnValue>(foo));  // removes d
// A delegate made from a lambda equals only itself (and its copies). Binding a
// member function allocates nothing.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

namespace detail {
// One distinct address per bound function: the identity of the operation.
template <auto Function>
inline constexpr char DELEGATE_KEY = 0;
}  // namespace detail

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Thunk = R (*)(void*, Args...);

    Delegate() = default;
    Delegate(std::nullptr_t) {}  // NOLINT

    // From a lambda or any callable object (not another delegate).
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, F&, Args...>)
        Delegate(F&& function) {  // NOLINT: lambdas convert implicitly, like a function pointer would
        using Functor = std::remove_cvref_t<F>;
        auto owned = std::make_shared<Functor>(std::forward<F>(function));
        _receiver = owned.get();
        _key = owned.get();
        _thunk = [](void* receiver, Args... args) -> R {
            return (*static_cast<Functor*>(receiver))(std::forward<Args>(args)...);
        };
        _owned = std::move(owned);
    }

    // Bound to a member function of a receiver.
    template <auto Method, class C>
    static Delegate Bind(C* receiver) {
        Delegate delegate;
        delegate._receiver = const_cast<void*>(static_cast<const void*>(receiver));
        delegate._key = &detail::DELEGATE_KEY<Method>;
        delegate._thunk = [](void* r, Args... args) -> R {
            return (static_cast<C*>(r)->*Method)(std::forward<Args>(args)...);
        };
        return delegate;
    }

    // Bound to a free or static function.
    template <auto Function>
    static Delegate Bind() {
        Delegate delegate;
        delegate._key = &detail::DELEGATE_KEY<Function>;
        delegate._thunk = [](void*, Args... args) -> R { return Function(std::forward<Args>(args)...); };
        return delegate;
    }

    R operator()(Args... args) const { return _thunk(_receiver, std::forward<Args>(args)...); }
    explicit operator bool() const { return _thunk != nullptr; }

    bool operator==(const Delegate& other) const {
        return _receiver == other._receiver && _key == other._key;
    }
    bool operator==(std::nullptr_t) const { return _thunk == nullptr; }

    // The receiver a member delegate was bound to (null for lambdas and free functions).
    const void* Receiver() const { return _owned ? nullptr : _receiver; }

private:
    void* _receiver = nullptr;
    const void* _key = nullptr;
    Thunk _thunk = nullptr;
    std::shared_ptr<void> _owned;
};

}  // namespace Engine
