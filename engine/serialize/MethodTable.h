#pragma once
// Operations that content may call by name on a component (buttons, animation
// events, authored callbacks), declared once per class like its fields, with
// the method as a template argument:
//   static void DescribeMethods(Engine::Methods<LevelScene>& methods) {
//       methods.Add<&LevelScene::Pause>("Pause");
//   }
// and a `ContentCall` record ({target, method, argument}) that content writes to
// call one. Arguments are none, bool, int, float, double or text.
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
        const TypeInfo* argument = nullptr;  // null: takes none
        // From an object of the table's class to the class that declares the method (null: the same class).
        void* (*upcast)(void* object) = nullptr;
        void (*call)(void* owner, const Variant& argument) = nullptr;

        void Call(void* object, const Variant& value) const { call(upcast ? upcast(object) : object, value); }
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
template <class Owner>
struct MethodTraits<void (Owner::*)()> {
    using Argument = void;
};
template <class Owner, class A>
struct MethodTraits<void (Owner::*)(A)> {
    using Argument = std::remove_cvref_t<A>;
};

template <class C, auto Method>
void CallMethod(void* owner, const Variant& argument) {
    using Argument = typename MethodTraits<decltype(Method)>::Argument;
    if constexpr (std::is_void_v<Argument>) {
        (static_cast<C*>(owner)->*Method)();
    } else {
        (static_cast<C*>(owner)->*Method)(argument.As<Argument>());
    }
}
}  // namespace detail

// What a class's DescribeMethods fills in.
template <class C>
class Methods {
public:
    Methods(MethodTable& table, void* (*upcast)(void*)) : _table(table), _upcast(upcast) {}

    template <auto Method>
    requires std::is_member_function_pointer_v<decltype(Method)> Methods& Add(std::string_view name) {
        using Argument = typename detail::MethodTraits<decltype(Method)>::Argument;
        MethodTable::Method method;
        method.name = std::string(name);
        if constexpr (!std::is_void_v<Argument>) method.argument = &TypeOf<Argument>();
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

// One authored call: a method of a component by name, with an optional argument.
struct ContentCall {
    ENGINE_RECORD(ContentCall, void)
    static void DescribeFields(Fields<ContentCall>& fields);

    Ref<Object> _target;
    std::string _method;
    Variant _argument;

    // Calls it; a missing target is skipped, an unknown method or an argument
    // of the wrong kind throws ArgumentError naming it.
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
