/*
 * Makes callback descriptors on demand and answers questions about them. MakeCallback keeps one
 * descriptor per parameter type, so equal callbacks share an address, and records it in a second
 * map that IsCallback and CallbackParameter search. One mutex guards both maps.
 */
#include "framework/mvvm/ValueTypes.h"

#include <map>
#include <memory>
#include <mutex>

namespace Framework::Mvvm {
namespace {

struct CallbackTable {
    std::mutex mutex;
    // Callback descriptor → its parameter (null: no argument). Descriptors live
    // for the whole run, so the table owns them.
    std::map<const Engine::TypeInfo*, const Engine::TypeInfo*> parameters;
    // The null key holds the callback without argument.
    std::map<const Engine::TypeInfo*, std::unique_ptr<Engine::TypeInfo>> byParameter;
};

CallbackTable& Callbacks() {
    static CallbackTable* table =
        new CallbackTable();  // never destroyed: descriptors outlive static destruction
    return *table;
}

}  // namespace

bool ValueTypes::IsAssignableFrom(const Engine::TypeInfo& declared, const Engine::TypeInfo& other) {
    if (&declared == &Enum() && other.IsEnum()) return true;
    return declared.IsAssignableFrom(other);
}

const Engine::TypeInfo& ValueTypes::MakeCallback(const Engine::TypeInfo* parameter) {
    CallbackTable& table = Callbacks();
    std::lock_guard lock(table.mutex);
    // Inserts an empty slot on the first request for this parameter; later requests find it
    // filled.
    auto& slot = table.byParameter[parameter];
    if (!slot) {
        std::string name =
            parameter ? "Action<" + std::string(parameter->Name()) + ">" : std::string("Action");
        slot = std::make_unique<Engine::TypeInfo>(name, nullptr,
                                                  std::initializer_list<const Engine::TypeInfo*>{});
        table.parameters[slot.get()] = parameter;
    }
    // Stays valid after the lock is released: the descriptor is on the heap and no entry is
    // removed.
    return *slot;
}

bool ValueTypes::IsCallback(const Engine::TypeInfo& type) {
    CallbackTable& table = Callbacks();
    std::lock_guard lock(table.mutex);
    // Tests for the key, because a stored null is still a callback.
    return table.parameters.count(&type) != 0;
}

const Engine::TypeInfo* ValueTypes::CallbackParameter(const Engine::TypeInfo& type) {
    CallbackTable& table = Callbacks();
    std::lock_guard lock(table.mutex);
    auto it = table.parameters.find(&type);
    // Null has two meanings here; IsCallback tells them apart.
    return it == table.parameters.end() ? nullptr : it->second;
}

}  // namespace Framework::Mvvm
