/*
 * Answers questions about run-time types by walking descriptors from a class up through its bases,
 * and keeps a process-wide table of descriptors by name. Types are compared by descriptor address,
 * so each type needs exactly one descriptor. The table stores pointers it does not own, and a
 * mutex guards each access to it.
 */
#include "engine/core/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace Engine {

// Each base's interfaces are tried by recursion, where the identity test on entry settles a match.
bool TypeInfo::IsAssignableFrom(const TypeInfo& other) const {
    if (this == &other || this == &TypeOf<AnyValue>()) return true;
    for (const TypeInfo* type = &other; type; type = type->_base) {
        if (type == this) return true;
        for (const TypeInfo* interface : type->_interfaces) {
            if (IsAssignableFrom(*interface)) return true;
        }
    }
    return false;
}

// The stored cast matters because an interface may sit at a different address inside the object.
// It is an unchecked static_cast, so `object` must really be of this type, and the result may only
// be cast back to that same interface.
void* TypeInfo::CastToInterface(Object* object, const TypeInfo& interface) const {
    for (const TypeInfo* type = this; type; type = type->_base) {
        for (const InterfaceCast& entry : type->_casts) {
            if (entry.interface == &interface) return entry.cast(object);
        }
    }
    return nullptr;
}

Object* TypeInfo::CreateObject() const {
    if (!_create) throw TypeError("Type " + _name + " cannot be created");
    return _create();
}

std::shared_ptr<SharedObject> TypeInfo::CreateShared() const {
    if (!_createShared) throw TypeError("Type " + _name + " cannot be created");
    return _createShared();
}

namespace {
struct Registry {
    // The transparent comparator below lets a string_view be looked up without building a string.
    std::mutex mutex;
    std::map<std::string, const TypeInfo*, std::less<>> byName;
};
Registry& GetRegistry() {
    // Built on first use, so types can be registered during static initialisation.
    static Registry registry;
    return registry;
}
}  // namespace

void TypeRegistry::Register(const TypeInfo& type) {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    auto [it, inserted] = registry.byName.emplace(std::string(type.Name()), &type);
    // emplace leaves an existing entry alone, so a clash throws with the first descriptor still
    // registered.
    if (!inserted && it->second != &type) {
        throw InvalidOperationError("Two types are registered as " + std::string(type.Name()));
    }
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.byName.find(name);
    return it == registry.byName.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::Get(std::string_view name) {
    // Find takes and releases the mutex itself; holding it here would deadlock.
    const TypeInfo* type = Find(name);
    if (!type) throw KeyNotFoundError("Unknown type: " + std::string(name));
    return *type;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<const TypeInfo*> types;
    for (const auto& [name, type] : registry.byName) types.push_back(type);
    return types;
}

// An exact match wins over one that ignores case: with entries "On" and "ON", "ON" picks the
// second and "on" the first declared. `value` is untouched when nothing matches.
bool ParseEnumName(const TypeInfo& type, std::string_view name, int64_t& value) {
    for (const auto& entry : type.EnumEntries()) {
        if (entry.name == name) {
            value = entry.value;
            return true;
        }
    }
    for (const auto& entry : type.EnumEntries()) {
        if (Text::EqualsIgnoreCase(entry.name, name)) {
            value = entry.value;
            return true;
        }
    }
    return false;
}

namespace detail {

std::string_view ShortTypeName(std::string_view qualified) {
    // Drop namespaces, but keep template arguments whole.
    size_t angle = qualified.find('<');
    // Searching only before the '<' turns "A::List<B::C>" into "List<B::C>", not "C>".
    std::string_view head = qualified.substr(0, angle);
    size_t colon = head.rfind("::");
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 2);
}

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Copied before the malloc'ed buffer is freed; if demangling fails, the raw name is used.
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace detail
}  // namespace Engine
