#pragma once
// One table per class of the authored fields it exposes to content, by the
// names content uses. The table serves the template loader, cloning, JSON
// conversion of records, animations that drive fields and the content linter.
// A class lists its own fields once; its base class's fields come first:
//   class FadeStep : public Component {
//       ENGINE_TYPE(FadeStep, Component)
//   public:
//       static void DescribeFields(Engine::Fields<FadeStep>& fields) {
//           fields.Add("_duration", &FadeStep::_duration);
//           fields.Add("_target", &FadeStep::_target);
//       }
//       float _duration = 1;
//       Engine::Ref<Engine::Node> _target;
//   };
// Records (plain value types) declare ENGINE_RECORD(Name, Base) and list their
// fields the same way; they nest by value in other tables.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialize/ValueOps.h"

namespace Engine {

struct FieldInfo {
    std::string name;
    const ValueOpsBase* ops = nullptr;
    // The field's address inside an object of the table's class.
    std::function<void*(void*)> address;
    void* Address(void* object) const { return address(object); }
    const void* Address(const void* object) const { return address(const_cast<void*>(object)); }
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
    Json Write(const void* object, const WriteContext& context) const;
    void Copy(void* target, const void* source, const CopyContext& context) const;

    // A number-valued field, or a part of a vector or colour field ("_offset.x"),
    // read and written as a float. False when there is no such field or part.
    bool GetFloat(const void* object, std::string_view path, float& value) const;
    bool SetFloat(void* object, std::string_view path, float value) const;

    void AddField(FieldInfo field);

    // The table of a registered class, or null.
    static const FieldTable* Of(const TypeInfo& type);
    static void Register(const FieldTable& table);

private:
    const TypeInfo* _type;
    std::vector<FieldInfo> _fields;
};

template <class C>
class Fields {
public:
    explicit Fields(FieldTable& table) : _table(table) {}

    template <class T, class Owner>
    requires std::is_base_of_v<Owner, C> Fields& Add(std::string_view name, T Owner::*member) {
        FieldInfo field;
        field.name = std::string(name);
        field.ops = &ValueOps<T>::Get();
        field.address = [member](void* object) -> void* { return &(static_cast<C*>(object)->*member); };
        _table.AddField(std::move(field));
        return *this;
    }

private:
    FieldTable& _table;
};

namespace detail {
template <class C>
concept DeclaresOwnFields = requires(Fields<C>& fields) {
    static_cast<void (*)(Fields<C>&)>(&C::DescribeFields);
};
template <class C>
concept HasSuper = requires {
    typename C::Super;
};
}  // namespace detail

// The field table of C: its base's fields, then its own.
template <class C>
const FieldTable& TableOf() {
    static const FieldTable* table = [] {
        auto* built = new FieldTable(TypeOf<C>());
        if constexpr (detail::HasSuper<C>) {
            using Base = typename C::Super;
            if constexpr (!std::is_void_v<Base>) {
                for (const FieldInfo& inherited : TableOf<Base>().Fields()) {
                    FieldInfo field = inherited;
                    auto baseAddress = inherited.address;
                    field.address = [baseAddress](void* object) -> void* {
                        return baseAddress(static_cast<Base*>(static_cast<C*>(object)));
                    };
                    built->AddField(std::move(field));
                }
            }
        }
        if constexpr (detail::DeclaresOwnFields<C>) {
            Fields<C> fields(*built);
            C::DescribeFields(fields);
        }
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
}

// --- records by value
template <class R>
struct ValueOps<R, std::enable_if_t<detail::IsRecord<R>>> {
    static const ValueOpsBase& Get() {
        static const ValueOpsBase ops = [] {
            ValueOpsBase o;
            o.kind = std::string(TypeOf<R>().Name());
            o.read = [](void* v, const Json& j, ReadContext& c) {
                if (!j.is_object()) detail::FailKind(c, "an object", j);
                TableOf<R>().Read(v, j, c);
            };
            o.write = [](const void* v, const WriteContext& c) -> Json { return TableOf<R>().Write(v, c); };
            o.copy = [](void* t, const void* s, const CopyContext& c) { TableOf<R>().Copy(t, s, c); };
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
                if (j.is_null()) {
                    pointer = nullptr;
                    return;
                }
                if (!j.is_object()) detail::FailKind(c, "an object or null", j);
                pointer = std::make_shared<R>();
                TableOf<R>().Read(pointer.get(), j, c);
            };
            o.write = [](const void* v, const WriteContext& c) -> Json {
                const auto& pointer = *static_cast<const std::shared_ptr<R>*>(v);
                return pointer ? TableOf<R>().Write(pointer.get(), c) : Json(nullptr);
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
            return o;
        }();
        return ops;
    }
};

}  // namespace Engine
