#include "framework/core/Locator.h"

#include <map>

namespace Framework {

void Locator::ThrowCannotConstruct(const Engine::TypeInfo& type) {
    throw Engine::TypeError("Service " + std::string(type.Name()) +
                            " cannot be constructed: register an instance, a type or a factory for it");
}

void Locator::ThrowNotA(const Engine::TypeInfo& type, const Engine::TypeInfo& service) {
    throw Engine::TypeError("Type " + std::string(type.Name()) + " is not a " + std::string(service.Name()));
}

namespace {
struct FactoryTable {
    std::mutex mutex;
    std::map<const Engine::TypeInfo*, ConstructibleTypes::Factory> factories;
};
FactoryTable& Factories() {
    static FactoryTable* table = new FactoryTable();  // never destroyed: services are built until the end
    return *table;
}
}  // namespace

void ConstructibleTypes::Register(const Engine::TypeInfo& type, Factory factory) {
    FactoryTable& table = Factories();
    std::lock_guard lock(table.mutex);
    table.factories[&type] = factory;
}

ConstructibleTypes::Factory ConstructibleTypes::Find(const Engine::TypeInfo& type) {
    FactoryTable& table = Factories();
    std::lock_guard lock(table.mutex);
    auto it = table.factories.find(&type);
    return it == table.factories.end() ? nullptr : it->second;
}

}  // namespace Framework
