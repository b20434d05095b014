#pragma once
// Operations that content may call by name on a component (buttons, animation
// events, authored callbacks), declared once per class like its fields, with
// the method as a template argument:
//   static void DescribeMethods(Engine::Methods<LevelScene>& methods) {
//       methods.Add<&LevelScene::Pause>("Pause");
//   }
// and a `ContentCall` record ({target, method, argument} or {target, method,
// arguments: [...]}) that content writes to call one. Arguments are none, bool,
// int, float, double or text; a method takes any number of them.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Variant.h"
#include "engine/serialize/FieldTable.h"

namespace Engine {

class MethodTable {
public:
    struct Method {
        std::string name;
        const TypeInfo* argument = nullptr;       // the first parameter; null: takes none
        std::vector<const TypeInfo*> parameters;  // every parameter, in order
        // From an object of the table's class to the class that declares the method (null: the same class).
        void* (*upcast)(void* object) = nullptr;
        // Takes exactly as many arguments as there are parameters (TypeError otherwise).
        void (*call)(void* owner, std::span<const Variant> arguments) = nullptr;

        // A method of no parameter ignores `value`; one of one takes it.
        void Call(void* object, const Variant& value) const {
            Call(object,
                 parameters.empty() ? std::span<const Variant>() : std::span<const Variant>(&value, 1));
        }
        void Call(void* object, std::span<const Variant> arguments) const {
            call(upcast ? upcast(object) : object, arguments);
        }
    };

    explicit MethodTable(const TypeInfo& type) : _type(&type) {}
    const TypeInfo& Type() const { return *_type; }
    const std::vector<Method>& Methods() const { return _methods; }
    const Method* Find(std::string_view name) const;
    // A method of the same name (a derived class redeclaring it) is replaced in place.
    void AddMethod(Method method);

    // The table of a registered class, or null.
    static const MethodTable* Of(const TypeInfo& type) { return type.GetMethodTable(); }
    static void Register(const MethodTable& table) { table.Type().SetMethodTable(table); }

private:
    const TypeInfo* _type;
    std::vector<Method> _methods;
};

namespace detail {
template <class M>
struct MethodTraits;
template <class Owner, class... A>
struct MethodTraits<void (Owner::*)(A...)> {
    static constexpr size_t COUNT = sizeof...(A);
    template <template <class...> class List>
    using Parameters = List<std::remove_cvref_t<A>...>;
};

template <class... A>
struct ParameterList {
    static std::vector<const TypeInfo*> Types() { return {&TypeOf<A>()...}; }
    template <class C, auto Method, size_t... I>
    static void Call(C* owner, [[maybe_unused]] std::span<const Variant> arguments,
                     std::index_sequence<I...>) {
        (owner->*Method)(arguments[I].As<A>()...);
    }
};

[[noreturn]] void ThrowArgumentCount(size_t expected, size_t given);

template <class C, auto Method>
void CallMethod(void* owner, std::span<const Variant> arguments) {
    using Traits = MethodTraits<decltype(Method)>;
    if (arguments.size() != Traits::COUNT) ThrowArgumentCount(Traits::COUNT, arguments.size());
    using List = typename Traits::template Parameters<ParameterList>;
    List::template Call<C, Method>(static_cast<C*>(owner), arguments,
                                   std::make_index_sequence<Traits::COUNT>());
}
}  // namespace detail

// What a class's DescribeMethods fills in.
template <class C>
class Methods {
public:
    Methods(MethodTable& table, void* (*upcast)(void*)) : _table(table), _upcast(upcast) {}

    template <auto Method>
    requires std::is_member_function_pointer_v<decltype(Method)> Methods& Add(std::string_view name) {
        using Traits = detail::MethodTraits<decltype(Method)>;
        MethodTable::Method method;
        method.name = std::string(name);
        method.parameters = Traits::template Parameters<detail::ParameterList>::Types();
        if (!method.parameters.empty()) method.argument = method.parameters.front();
        method.upcast = _upcast;
        method.call = &detail::CallMethod<C, Method>;
        _table.AddMethod(std::move(method));
        return *this;
    }

private:
    MethodTable& _table;
    void* (*_upcast)(void*);
};

namespace detail {
template <class C>
concept DeclaresOwnMethods = requires(Methods<C>& methods) {
    static_cast<void (*)(Methods<C>&)>(&C::DescribeMethods);
};

template <class C>
struct AddOwnMethods {
    MethodTable& table;
    template <class A>
    void operator()() {
        if constexpr (DeclaresOwnMethods<A>) {
            Methods<A> methods(table, UpcastFrom<C, A>());
            A::DescribeMethods(methods);
        }
    }
};
}  // namespace detail

// The method table of C: its base's methods, then its own.
template <class C>
const MethodTable& MethodTableOf() {
    static const MethodTable* table = [] {
        auto* built = new MethodTable(TypeOf<C>());
        detail::AddOwnMethods<C> add{*built};
        detail::ForEachClassRootFirst<C>(add);
        return built;
    }();
    return *table;
}

// Registers type, fields and methods of a component so content can use it.
template <class C>
void RegisterComponent() {
    RegisterSerializable<C>();
    MethodTable::Register(MethodTableOf<C>());
}

// One authored call: a method of a component by name, with an optional argument,
// or with a list of arguments for a method of several parameters.
struct ContentCall {
    ENGINE_RECORD(ContentCall, void)
    static void DescribeFields(Fields<ContentCall>& fields);

    Ref<Object> _target;
    std::string _method;
    Variant _argument;
    std::vector<Variant> _arguments = {};

    // Calls it; a missing target is skipped. An unknown method, an argument of the
    // wrong kind, as many arguments as the method does not take, or both an
    // argument and a list throw ArgumentError naming it.
    void Invoke() const;
};

// A list of authored calls, made in order.
struct ContentEvent {
    ENGINE_RECORD(ContentEvent, void)
    static void DescribeFields(Fields<ContentEvent>& fields);

    std::vector<ContentCall> _calls;
    void Invoke() const;
    bool Empty() const { return _calls.empty(); }
};

// Scalars only (null, bool, integers, floats, text): authored call arguments.
template <>
struct ValueOps<Variant> {
    static const ValueOpsBase& Get();
};

}  // namespace Engine
