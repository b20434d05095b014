#pragma once
// A function plus a little state, held in place: a call pointer and `Words`
// words of state, copied with the bytes, never allocating. It takes a lambda
// whose captures copy trivially and fit (pointers, references, small numbers),
// a member function bound to a receiver, or a free function:
//   InlineFunction<void(int)> f = [sink](int v) { sink->Add(v); };
//   auto g = InlineFunction<void(int)>::Bind<&Sink::Add>(sink);
// Callables needing more state bind a member function of the object holding it.
// A call runs on a copy of the state, so dropping the holder mid-call is safe.
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature, size_t Words = 1>
class InlineFunction;

template <class R, class... Args, size_t Words>
class InlineFunction<R(Args...), Words> {
public:
    static constexpr size_t STATE_BYTES = Words * sizeof(void*);

    // True when `F` can be held in place.
    template <class F>
    static constexpr bool FITS = sizeof(F) <= STATE_BYTES && alignof(F) <= alignof(void*) &&
                                 std::is_trivially_copyable_v<F>&& std::is_trivially_destructible_v<
                                     F>&& std::is_invocable_r_v<R, const F&, Args...>;

    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}  // NOLINT: reads like a pointer

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
             std::is_invocable_r_v<R, const std::remove_cvref_t<F>&, Args...>)
        InlineFunction(F&& function) {  // NOLINT: lambdas convert implicitly, like a function pointer would
        using Functor = std::remove_cvref_t<F>;
        static_assert(FITS<Functor>,
                      "an inline function keeps a few trivially copied words of captures; bind a member "
                      "function of the object that holds more state");
        ::new (static_cast<void*>(_state)) Functor(std::forward<F>(function));
        _call = [](const void* state, Args... args) -> R {
            return (*std::launder(static_cast<const Functor*>(state)))(std::forward<Args>(args)...);
        };
    }

    // (receiver->*Method)(args...).
    template <auto Method, class C>
    static InlineFunction Bind(C* receiver) {
        InlineFunction function;
        function.StoreReceiver(receiver);
        function._call = [](const void* state, Args... args) -> R {
            return (LoadReceiver<C>(state)->*Method)(std::forward<Args>(args)...);
        };
        return function;
    }

    // Function(args...).
    template <auto Function>
    static InlineFunction Bind() {
        InlineFunction function;
        function._call = [](const void*, Args... args) -> R { return Function(std::forward<Args>(args)...); };
        return function;
    }

    // Calls on a copy of the state, so a callable whose holder is dropped while
    // it runs keeps its captures to the end of the call.
    R operator()(Args... args) const {
        alignas(void*) unsigned char state[STATE_BYTES];
        std::memcpy(state, _state, STATE_BYTES);
        return _call(state, std::forward<Args>(args)...);
    }
    explicit operator bool() const { return _call != nullptr; }
    bool operator==(std::nullptr_t) const { return _call == nullptr; }

    // The held state's first word: the receiver of a bound member function.
    const void* FirstWord() const {
        const void* word;
        std::memcpy(&word, _state, sizeof(word));
        return word;
    }

private:
    using Call = R (*)(const void* state, Args...);

    template <class C>
    void StoreReceiver(C* receiver) {
        void* pointer = const_cast<void*>(static_cast<const void*>(receiver));
        std::memcpy(_state, &pointer, sizeof(pointer));
    }
    template <class C>
    static C* LoadReceiver(const void* state) {
        void* pointer;
        std::memcpy(&pointer, state, sizeof(pointer));
        return static_cast<C*>(pointer);
    }

    Call _call = nullptr;
    alignas(void*) unsigned char _state[STATE_BYTES] = {};
};

}  // namespace Engine
