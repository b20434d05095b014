#include "engine/serialize/FieldTable.h"

#include <mutex>

namespace Engine {

const FieldInfo* FieldTable::Find(std::string_view name) const {
    for (const FieldInfo& field : _fields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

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
        if (!field) context.Fail("unknown field of " + std::string(_type->Name()));
        field->ops->read(field->Address(object), it.value(), context);
    }
}

Json FieldTable::Write(const void* object, const WriteContext& context) const {
    Json json = Json::object();
    for (const FieldInfo& field : _fields)
        json[field.name] = field.ops->write(field.Address(object), context);
    return json;
}

void FieldTable::Copy(void* target, const void* source, const CopyContext& context) const {
    for (const FieldInfo& field : _fields)
        field.ops->copy(field.Address(target), field.Address(source), context);
}

bool FieldTable::GetFloat(const void* object, std::string_view path, float& value) const {
    size_t dot = path.find('.');
    const FieldInfo* field = Find(path.substr(0, dot));
    if (!field) return false;
    if (dot == std::string_view::npos)
        return field->ops->getFloat && field->ops->getFloat(field->Address(object), value);
    return field->ops->getPart && field->ops->getPart(field->Address(object), path.substr(dot + 1), value);
}

bool FieldTable::SetFloat(void* object, std::string_view path, float value) const {
    size_t dot = path.find('.');
    const FieldInfo* field = Find(path.substr(0, dot));
    if (!field) return false;
    if (dot == std::string_view::npos)
        return field->ops->setFloat && field->ops->setFloat(field->Address(object), value);
    return field->ops->setPart && field->ops->setPart(field->Address(object), path.substr(dot + 1), value);
}

namespace {
struct TableRegistry {
    std::mutex mutex;
    std::map<const TypeInfo*, const FieldTable*> tables;
};
TableRegistry& Tables() {
    static TableRegistry registry;
    return registry;
}
}  // namespace

const FieldTable* FieldTable::Of(const TypeInfo& type) {
    TableRegistry& registry = Tables();
    std::lock_guard lock(registry.mutex);
    auto it = registry.tables.find(&type);
    return it == registry.tables.end() ? nullptr : it->second;
}

void FieldTable::Register(const FieldTable& table) {
    TableRegistry& registry = Tables();
    std::lock_guard lock(registry.mutex);
    registry.tables[&table.Type()] = &table;
}

}  // namespace Engine
