#pragma once
// Operations that content may call by name on a component (buttons, animation
// events, authored callbacks), declared once per class like its fields:
//   static void DescribeMethods(Engine::Methods<LevelScene>& methods) {
//       methods.Add("Pause", &LevelScene::Pause);
//   }
// and a `ContentCall` record ({target, method, argument}) that content writes to
// call one. Arguments are none, bool, int, float, double or text.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Variant.h"
#include "engine/serialize/FieldTable.h"

namespace Engine {

class MethodTable {
public:
    struct Method {
        std::string name;
        const TypeInfo* argument = nullptr;  // null: takes none
        std::function<void(void* object, const Variant& argument)> call;
    };

    explicit MethodTable(const TypeInfo& type) : _type(&type) {}
    const TypeInfo& Type() const { return *_type; }
    const std::vector<Method>& Methods() const { return _methods; }
    const Method* Find(std::string_view name) const;
    void AddMethod(Method method);

    // The table of a registered class, or null.
    static const MethodTable* Of(const TypeInfo& type);
    static void Register(const MethodTable& table);

private:
    const TypeInfo* _type;
    std::vector<Method> _methods;
};

template <class C>
class Methods {
public:
    explicit Methods(MethodTable& table) : _table(table) {}

    template <class Owner>
    requires std::is_base_of_v<Owner, C> Methods& Add(std::string_view name, void (Owner::*method)()) {
        _table.AddMethod({std::string(name), nullptr,
                          [method](void* object, const Variant&) { (static_cast<C*>(object)->*method)(); }});
        return *this;
    }

    template <class Owner, class A>
    requires std::is_base_of_v<Owner, C> Methods& Add(std::string_view name, void (Owner::*method)(A)) {
        using Argument = std::remove_cvref_t<A>;
        _table.AddMethod(
            {std::string(name), &TypeOf<Argument>(), [method](void* object, const Variant& argument) {
                 (static_cast<C*>(object)->*method)(argument.As<Argument>());
             }});
        return *this;
    }

private:
    MethodTable& _table;
};

namespace detail {
template <class C>
concept DeclaresOwnMethods = requires(Methods<C>& methods) {
    static_cast<void (*)(Methods<C>&)>(&C::DescribeMethods);
};
}  // namespace detail

template <class C>
const MethodTable& MethodTableOf() {
    static const MethodTable* table = [] {
        auto* built = new MethodTable(TypeOf<C>());
        if constexpr (detail::HasSuper<C>) {
            using Base = typename C::Super;
            if constexpr (!std::is_void_v<Base>) {
                for (const MethodTable::Method& inherited : MethodTableOf<Base>().Methods()) {
                    MethodTable::Method method = inherited;
                    auto call = inherited.call;
                    method.call = [call](void* object, const Variant& argument) {
                        call(static_cast<Base*>(static_cast<C*>(object)), argument);
                    };
                    built->AddMethod(std::move(method));
                }
            }
        }
        if constexpr (detail::DeclaresOwnMethods<C>) {
            Methods<C> methods(*built);
            C::DescribeMethods(methods);
        }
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
