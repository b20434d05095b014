#pragma once
// One table per class of the authored fields it exposes to content, by the
// names content uses. The table serves the template loader, cloning, JSON
// conversion of records, animations that drive fields and the content linter.
// A class lists its own fields once; its base class's fields come first. A
// field is a data member, or a property (a getter and a setter) when the class
// must react to a change: content, clones and animations then write through
// the setter.
//   class FadeStep : public Component {
//       ENGINE_TYPE(FadeStep, Component)
//   public:
//       static void DescribeFields(Engine::Fields<FadeStep>& fields) {
//           fields.Add<&FadeStep::_duration>("_duration")
//               .Add<&FadeStep::_target>("_target")
//               .Add<&FadeStep::Tint, &FadeStep::SetTint>("_tint");
//       }
//       float _duration = 1;
//       Engine::Ref<Engine::Node> _target;
//       Color Tint() const;
//       void SetTint(Color tint);  // repaints
//   };
// Members and accessors are template arguments, so every field is reached
// through plain functions made for it. Records (plain value types) declare
// ENGINE_RECORD(Name, Base) and list their fields the same way; they nest by
// value in other tables. The tables of registered types hang off their type
// descriptors (FieldTable::Of).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/serialize/ValueOps.h"

namespace Engine {

// Hands a field's value to a piece of work; the answer says whether the value
// was changed and must be stored back.
struct FieldVisitor {
    bool (*call)(void* state, void* value);
    void* state;
    bool operator()(void* value) const { return call(state, value); }
};

struct FieldInfo {
    std::string name;
    const ValueOpsBase* ops = nullptr;
    // From an object of the table's class to the class that declares the field (null: the same class).
    void* (*upcast)(void* object) = nullptr;
    // A data member: its address inside an object of the declaring class. Null for a property.
    void* (*address)(void* owner) = nullptr;
    // A property: gives `use` a copy of the value and passes it to the setter when `use` answers true.
    void (*visit)(void* owner, FieldVisitor use) = nullptr;

    bool IsProperty() const { return address == nullptr; }
    void* Owner(void* object) const { return upcast ? upcast(object) : object; }
    // Runs `use(void* value) -> bool` on the field's value (see FieldVisitor).
    template <class Use>
    void Visit(void* object, Use&& use) const {
        void* owner = Owner(object);
        if (address) {
            use(address(owner));
            return;
        }
        using Work = std::remove_reference_t<Use>;
        visit(owner, FieldVisitor{
                         [](void* state, void* value) -> bool { return (*static_cast<Work*>(state))(value); },
                         const_cast<void*>(static_cast<const void*>(&use))});
    }
};

class FieldTable {
public:
    explicit FieldTable(const TypeInfo& type) : _type(&type) {}

    const TypeInfo& Type() const { return *_type; }
    const std::vector<FieldInfo>& Fields() const { return _fields; }
    const FieldInfo* Find(std::string_view name) const;

    // Reads a JSON object of field values into `object` (of this table's
    // class). An unknown field name (unless the context ignores them) or a
    // value of the wrong kind fails with an error naming the source, node and field.
    void Read(void* object, const Json& json, ReadContext& context) const;
    // Replaces `json` with an object of the field values.
    void Write(const void* object, Json& json, const WriteContext& context) const;
    Json Write(const void* object, const WriteContext& context) const;
    void Copy(void* target, const void* source, const CopyContext& context) const;
    // Hands each field's value of `object` to `visit`, in table order (see
    // ValueOpsBase::forEachPart).
    void ForEachPart(void* object, PartVisitor visit) const;

    // A number-valued field, or a part of a vector or colour field ("_offset.x"),
    // read and written as a float. False when there is no such field or part.
    bool GetFloat(const void* object, std::string_view path, float& value) const;
    bool SetFloat(void* object, std::string_view path, float value) const;

    // A field of the same name (a derived class redeclaring it) is replaced in place.
    void AddField(FieldInfo field);

    // The table of a registered class, or null.
    static const FieldTable* Of(const TypeInfo& type) { return type.GetFieldTable(); }
    static void Register(const FieldTable& table) { table.Type().SetFieldTable(table); }

private:
    const TypeInfo* _type;
    std::vector<FieldInfo> _fields;
};

namespace detail {

template <class C>
concept HasSuper = requires {
    typename C::Super;
};

// Calls visit.template operator()<A>() for C's base classes, root first, then for C.
template <class C, class Visit>
void ForEachClassRootFirst(Visit& visit) {
    if constexpr (HasSuper<C>) {
        if constexpr (!std::is_void_v<typename C::Super>) ForEachClassRootFirst<typename C::Super>(visit);
    }
    visit.template operator()<C>();
}

template <class C, class A>
void* Upcast(void* object) {
    return static_cast<A*>(static_cast<C*>(object));
}

// From an object of C to its A part; null when they are the same class.
template <class C, class A>
constexpr void* (*UpcastFrom())(void*) {
    if constexpr (std::is_same_v<C, A>) {
        return nullptr;
    } else {
        return &Upcast<C, A>;
    }
}

template <class M>
struct MemberTraits;
template <class T, class Owner>
struct MemberTraits<T Owner::*> {
    using Value = T;
};

template <class C, auto Member>
void* MemberAddress(void* owner) {
    return &(static_cast<C*>(owner)->*Member);
}

// The value a property's getter gives: a member read directly, or a const member function.
template <class C, auto Getter>
decltype(auto) GetProperty(const C& object) {
    if constexpr (std::is_member_object_pointer_v<decltype(Getter)>) {
        return (object.*Getter);
    } else {
        return (object.*Getter)();
    }
}

template <class M>
struct SetterTraits;
template <class Owner, class A>
struct SetterTraits<void (Owner::*)(A)> {
    using Class = Owner;
};

template <class C, auto Getter, auto Setter>
void VisitProperty(void* owner, FieldVisitor use) {
    C* object = static_cast<C*>(owner);
    std::remove_cvref_t<decltype(GetProperty<C, Getter>(*object))> value = GetProperty<C, Getter>(*object);
    // The setter is called on the class that declares it, which may be a base of C.
    typename SetterTraits<decltype(Setter)>::Class* target = object;
    if (use(&value)) (target->*Setter)(std::move(value));
}

}  // namespace detail

// What a class's DescribeFields fills in.
template <class C>
class Fields {
public:
    Fields(FieldTable& table, void* (*upcast)(void*)) : _table(table), _upcast(upcast) {}

    // A data member, written directly.
    template <auto Member>
    requires std::is_member_object_pointer_v<decltype(Member)> Fields& Add(std::string_view name) {
        using Value = typename detail::MemberTraits<decltype(Member)>::Value;
        FieldInfo field = Begin<Value>(name);
        field.address = &detail::MemberAddress<C, Member>;
        _table.AddField(std::move(field));
        return *this;
    }

    // A property: read through the getter (a const member function or the
    // data member itself), written through the setter.
    template <auto Getter, auto Setter>
    requires std::is_member_function_pointer_v<decltype(Setter)> Fields& Add(std::string_view name) {
        using Value = std::remove_cvref_t<decltype(detail::GetProperty<C, Getter>(std::declval<const C&>()))>;
        static_assert(std::is_invocable_v<decltype(Setter), C&, Value&&>,
                      "the setter takes the getter's value");
        FieldInfo field = Begin<Value>(name);
        field.visit = &detail::VisitProperty<C, Getter, Setter>;
        _table.AddField(std::move(field));
        return *this;
    }

private:
    template <class Value>
    FieldInfo Begin(std::string_view name) const {
        FieldInfo field;
        field.name = std::string(name);
        field.ops = &ValueOps<Value>::Get();
        field.upcast = _upcast;
        return field;
    }

    FieldTable& _table;
    void* (*_upcast)(void*);
};

namespace detail {
template <class C>
concept DeclaresOwnFields = requires(Fields<C>& fields) {
    static_cast<void (*)(Fields<C>&)>(&C::DescribeFields);
};

// Every class from the root to C adds its own fields, reached from a C.
template <class C>
struct AddOwnFields {
    FieldTable& table;
    template <class A>
    void operator()() {
        if constexpr (DeclaresOwnFields<A>) {
            Fields<A> fields(table, UpcastFrom<C, A>());
            A::DescribeFields(fields);
        }
    }
};
}  // namespace detail

// The field table of C: its base's fields, then its own.
template <class C>
const FieldTable& TableOf() {
    static const FieldTable* table = [] {
        auto* built = new FieldTable(TypeOf<C>());
        detail::AddOwnFields<C> add{*built};
        detail::ForEachClassRootFirst<C>(add);
        return built;
    }();
    return *table;
}

// Registers a class's type and field table so content can name it.
template <class C>
void RegisterSerializable() {
    TypeRegistry::Register<C>();
    FieldTable::Register(TableOf<C>());
}

namespace detail {
template <class R>
concept IsRecord = std::is_class_v<R> && HasStaticType<R> && !std::is_base_of_v<Object, R> &&
                   (DeclaresOwnFields<R> || HasSuper<R>);

// A record read from a JSON object ("an object" when it is not one).
void ReadRecord(const FieldTable& table, void* record, const Json& json, ReadContext& context);
}  // namespace detail

// --- records by value
template <class R>
struct ValueOps<R, std::enable_if_t<detail::IsRecord<R>>> {
    static const ValueOpsBase& Get() {
        static const ValueOpsBase ops = [] {
            ValueOpsBase o;
            o.kind = std::string(TypeOf<R>().Name());
            o.read = [](void* v, const Json& j, ReadContext& c) {
                detail::ReadRecord(TableOf<R>(), v, j, c);
            };
            o.write = [](const void* v, Json& j, const WriteContext& c) { TableOf<R>().Write(v, j, c); };
            o.copy = [](void* t, const void* s, const CopyContext& c) { TableOf<R>().Copy(t, s, c); };
            o.forEachPart = [](void* v, PartVisitor visit) { TableOf<R>().ForEachPart(v, visit); };
            return o;
        }();
        return ops;
    }
};

// --- shared records: null for none
template <class R>
struct ValueOps<std::shared_ptr<R>, std::enable_if_t<detail::IsRecord<R>>> {
    static const ValueOpsBase& Get() {
        static const ValueOpsBase ops = [] {
            ValueOpsBase o;
            o.kind = std::string(TypeOf<R>().Name()) + " or null";
            o.read = [](void* v, const Json& j, ReadContext& c) {
                auto& pointer = *static_cast<std::shared_ptr<R>*>(v);
                if (detail::IsNull(j)) {
                    pointer = nullptr;
                    return;
                }
                if (!detail::IsObject(j)) detail::FailKind(c, "an object or null", j);
                pointer = std::make_shared<R>();
                TableOf<R>().Read(pointer.get(), j, c);
            };
            o.write = [](const void* v, Json& j, const WriteContext& c) {
                const auto& pointer = *static_cast<const std::shared_ptr<R>*>(v);
                if (pointer)
                    TableOf<R>().Write(pointer.get(), j, c);
                else
                    detail::SetNull(j);
            };
            o.copy = [](void* t, const void* s, const CopyContext& c) {
                const auto& source = *static_cast<const std::shared_ptr<R>*>(s);
                auto& target = *static_cast<std::shared_ptr<R>*>(t);
                if (!source) {
                    target = nullptr;
                    return;
                }
                target = std::make_shared<R>();
                TableOf<R>().Copy(target.get(), source.get(), c);
            };
            // A null record holds nothing.
            o.forEachPart = [](void* v, PartVisitor visit) {
                if (R* record = static_cast<std::shared_ptr<R>*>(v)->get())
                    TableOf<R>().ForEachPart(record, visit);
            };
            return o;
        }();
        return ops;
    }
};

}  // namespace Engine
