/*
 * Carries values between objects and JSON, other objects or single floats by looping over a table
 * of fields and calling each field's type-specific operations. Each access goes through
 * FieldInfo::Visit, which passes a data member's own address but only a temporary copy of a
 * property's value. The lambda's answer therefore matters for properties alone: true sends the
 * copy to the setter, false drops it. Records nest because their operations call back into the
 * table of their own type.
 */
#include "engine/serialize/FieldTable.h"

#include <nlohmann/json.hpp>

namespace Engine {

const FieldInfo* FieldTable::Find(std::string_view name) const {
    for (const FieldInfo& field : _fields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

// A redeclared field takes over the existing slot, so it keeps the base field's position in the
// order that Write, Copy and ForEachPart follow.
void FieldTable::AddField(FieldInfo field) {
    for (FieldInfo& existing : _fields) {
        if (existing.name == field.name) {  // a derived class may redeclare a field
            existing = std::move(field);
            return;
        }
    }
    _fields.push_back(std::move(field));
}

void FieldTable::Read(void* object, const Json& json, ReadContext& context) const {
    if (!json.is_object()) detail::FailKind(context, "an object of fields", json);
    for (auto it = json.begin(); it != json.end(); ++it) {
        const FieldInfo* field = Find(it.key());
        if (!field && context.ignoreUnknownFields) continue;
        FieldScope scope(context, it.key());
        // The code below dereferences field, so it relies on Fail not returning.
        if (!field) context.Fail("unknown field of " + std::string(_type->Name()));
        const Json& value = it.value();
        // These sizes mark where this field's own queue entries begin. With 3 references queued
        // before and 5 after, the last 2 belong to this field.
        const size_t refsBefore = context.pending.size();
        const size_t propertiesBefore = context.pendingProperties.size();
        field->Visit(object, [&](void* target) {
            field->ops->read(target, value, context);
            return true;
        });
        if (field->IsProperty() &&
            (context.pending.size() > refsBefore || context.pendingProperties.size() > propertiesBefore)) {
            // What was just queued points into the getter's copy, which is gone.
            context.pending.resize(refsBefore);
            context.pendingProperties.resize(propertiesBefore);
            // One entry replaces them all, keeping the JSON as text so the whole property can be
            // read again later. The setter has already run once with the value as first read.
            context.pendingProperties.push_back(
                {object, field, value.dump(), context.nodePath, context.fieldPath});
        }
    }
}

void FieldTable::Write(const void* object, Json& json, const WriteContext& context) const {
    json = Json::object();
    for (const FieldInfo& field : _fields) {
        Json& slot = json[field.name];
        field.Visit(const_cast<void*>(object), [&](void* value) {
            field.ops->write(value, slot, context);
            return false;
        });
    }
}

Json FieldTable::Write(const void* object, const WriteContext& context) const {
    Json json;
    Write(object, json, context);
    return json;
}

void FieldTable::Copy(void* target, const void* source, const CopyContext& context) const {
    for (const FieldInfo& field : _fields) {
        // The source answers false so that its setter stays untouched, while the target answers
        // true to store the result.
        field.Visit(const_cast<void*>(source), [&](void* from) {
            field.Visit(target, [&](void* to) {
                field.ops->copy(to, from, context);
                return true;
            });
            return false;
        });
    }
}

// A property's value pointer is valid only during the visit, and changes made through it are lost.
void FieldTable::ForEachPart(void* object, PartVisitor visit) const {
    for (const FieldInfo& field : _fields) {
        field.Visit(object, [&](void* value) {
            visit({ValuePart::Kind::Field, 0, field.name, value, field.ops});
            return false;
        });
    }
}

bool FieldTable::GetFloat(const void* object, std::string_view path, float& value) const {
    // "_offset.x" splits into field "_offset" and part "x"; without a dot, substr(0, npos) yields
    // the whole path.
    size_t dot = path.find('.');
    const FieldInfo* field = Find(path.substr(0, dot));
    if (!field) return false;
    const ValueOpsBase& ops = *field->ops;
    bool found = false;
    if (dot == std::string_view::npos ? !ops.getFloat : !ops.getPart) return false;
    field->Visit(const_cast<void*>(object), [&](void* current) {
        found = dot == std::string_view::npos ? ops.getFloat(current, value)
                                              : ops.getPart(current, path.substr(dot + 1), value);
        return false;
    });
    return found;
}

bool FieldTable::SetFloat(void* object, std::string_view path, float value) const {
    size_t dot = path.find('.');
    const FieldInfo* field = Find(path.substr(0, dot));
    if (!field) return false;
    const ValueOpsBase& ops = *field->ops;
    if (dot == std::string_view::npos ? !ops.setFloat : !ops.setPart) return false;
    bool set = false;
    field->Visit(object, [&](void* current) {
        set = dot == std::string_view::npos ? ops.setFloat(current, value)
                                            : ops.setPart(current, path.substr(dot + 1), value);
        // A failed write answers false, so a property's setter is not called with an unchanged
        // value.
        return set;
    });
    return set;
}

namespace detail {
void ReadRecord(const FieldTable& table, void* record, const Json& json, ReadContext& context) {
    if (!json.is_object()) FailKind(context, "an object", json);
    table.Read(record, json, context);
}
}  // namespace detail

}  // namespace Engine
