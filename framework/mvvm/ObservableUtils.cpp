/*
 * Creates an observable for a value type known only at run time. A lookup tries the factory table
 * first, then falls back to an observable over a base handle for engine objects and shared
 * objects, and throws for anything else. The table is shared by the whole process, filled with the
 * built-in value types on first use and guarded by its mutex afterwards.
 */
#include "framework/mvvm/ObservableUtils.h"

#include <map>
#include <mutex>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SharedObject.h"

namespace Framework::Mvvm {
namespace {

// An observable of a base handle (object refs or shared objects) that stands
// for a type known only at run time: it reports that type and refuses values
// of any other.
template <class Handle>
class DeclaredObservable : public Observable<Handle> {
public:
    explicit DeclaredObservable(const Engine::TypeInfo& declared) : _declared(declared) {}

    const Engine::TypeInfo& GetValueType() const override { return _declared; }
    // A null handle carries no type of its own, so the empty variant is given the declared one.
    Engine::Variant GetValueObject() const override {
        if (!this->_value) return Engine::Variant::Empty(_declared);
        return Observable<Handle>::GetValueObject();
    }
    void Set(const Handle& value) override {
        // Null passes unchecked and clears the value. Otherwise the object's run-time type must be
        // the declared type or one assignable to it, and a refused value leaves the old one in
        // place with no notification.
        if (value) {
            const Engine::TypeInfo& type = value->GetType();
            if (!ValueTypes::IsAssignableFrom(_declared, type)) {
                throw Engine::TypeError("Cannot store a value of type " + std::string(type.Name()) +
                                        " in an observable of " + std::string(_declared.Name()));
            }
        }
        Observable<Handle>::Set(value);
    }

private:
    const Engine::TypeInfo& _declared;
};

struct Registry {
    std::mutex mutex;
    // Keyed by the address of the type info, so a lookup matches that exact type and never a base
    // or derived one.
    std::map<const Engine::TypeInfo*, ObservableUtils::Factory> factories;
};

template <class T>
std::shared_ptr<IObservable> Make() {
    return std::make_shared<Observable<T>>();
}

Registry& GetRegistry() {
    // The language runs this initializer once even with concurrent first callers, so filling the
    // table needs no lock.
    static Registry* registry = [] {
        auto* created = new Registry();  // never destroyed: factories may be asked for during shutdown
        auto add = [&](const Engine::TypeInfo& type, ObservableUtils::Factory factory) {
            created->factories[&type] = factory;
        };
        add(ValueTraits<bool>::Type(), &Make<bool>);
        add(ValueTraits<int32_t>::Type(), &Make<int32_t>);
        add(ValueTraits<int64_t>::Type(), &Make<int64_t>);
        add(ValueTraits<float>::Type(), &Make<float>);
        add(ValueTraits<double>::Type(), &Make<double>);
        add(ValueTraits<std::string>::Type(), &Make<std::string>);
        add(ValueTraits<Engine::Color>::Type(), &Make<Engine::Color>);
        add(ValueTraits<Engine::Vector2>::Type(), &Make<Engine::Vector2>);
        add(ValueTraits<Engine::Vector3>::Type(), &Make<Engine::Vector3>);
        add(ValueTraits<Engine::Variant>::Type(), &Make<Engine::Variant>);
        return created;
    }();
    return *registry;
}

}  // namespace

// Replaces an earlier factory for the same type, built-in ones included; observables already
// created are unaffected.
void ObservableUtils::RegisterFactory(const Engine::TypeInfo& type, Factory factory) {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.factories[&type] = factory;
}

std::shared_ptr<IObservable> ObservableUtils::CreateObservableOfType(const Engine::TypeInfo& type) {
    {
        Registry& registry = GetRegistry();
        std::lock_guard lock(registry.mutex);
        auto it = registry.factories.find(&type);
        // The factory runs with the registry locked, so it must not call RegisterFactory or
        // CreateObservableOfType itself.
        if (it != registry.factories.end()) return it->second();
    }
    // Reached only without an exact factory, so a registered object type gets its own observable
    // instead of this one.
    if (Engine::Object::StaticType().IsAssignableFrom(type)) {
        return std::make_shared<DeclaredObservable<Engine::Ref<Engine::Object>>>(type);
    }
    if (Engine::SharedObject::StaticType().IsAssignableFrom(type)) {
        return std::make_shared<DeclaredObservable<std::shared_ptr<Engine::SharedObject>>>(type);
    }
    throw Engine::ArgumentError("Cannot create an observable of type " + std::string(type.Name()));
}

}  // namespace Framework::Mvvm
