/*
 * Builds the locator's two type errors, naming the types involved; neither function returns, so
 * control never comes back to the caller's next statement.
 */
#include "framework/core/Locator.h"

namespace Framework {

void Locator::ThrowCannotConstruct(const Engine::TypeInfo& type) {
    throw Engine::TypeError("Service " + std::string(type.Name()) +
                            " cannot be constructed: register an instance, a type or a factory for it");
}

void Locator::ThrowNotA(const Engine::TypeInfo& type, const Engine::TypeInfo& service) {
    throw Engine::TypeError("Type " + std::string(type.Name()) + " is not a " + std::string(service.Name()));
}

}  // namespace Framework
