/*
 * Resolves authored tween values and keeps the process-wide registry of tween types. A getter
 * prefers its bound observer and falls back to the literal field. The registry is a map for lookup
 * beside a list that keeps registration order; Register fills both, and a name has to be
 * registered before Find can return its entry.
 */
#include "framework/tweens/TweenTypeValue.h"

#include "engine/core/Error.h"

namespace Framework::Tweens {
namespace {

TweenTypeValue::TypesMap& MutableTypes() {
    // Created on first use and never deleted, so it works during static initialisation and stays
    // readable while other statics are destroyed at exit.
    static TweenTypeValue::TypesMap* types = new TweenTypeValue::TypesMap();
    return *types;
}

std::vector<std::string>& MutableNames() {
    static auto* names = new std::vector<std::string>();
    return *names;
}

}  // namespace

void TweenTypeValue::DescribeFields(Engine::Fields<TweenTypeValue>& fields) {
    fields.Add<&TweenTypeValue::typeName>("typeName")
        .Add<&TweenTypeValue::number>("number")
        .Add<&TweenTypeValue::color>("color")
        .Add<&TweenTypeValue::obj>("obj")
        .Add<&TweenTypeValue::useObserver>("useObserver")
        .Add<&TweenTypeValue::numberObserver>("numberObserver")
        .Add<&TweenTypeValue::objectObserver>("objectObserver");
}

float TweenTypeValue::GetNumberValue() const {
    if (useObserver && numberObserver.IsSet()) return numberObserver.GetValue<float>();
    return number;
}

double TweenTypeValue::GetDoubleNumberValue() const {
    if (useObserver && numberObserver.IsSet()) {
        if (numberObserver.GetValueType() == &Engine::TypeOf<double>())
            return numberObserver.GetValue<double>();
        return static_cast<double>(numberObserver.GetValue<int32_t>());
    }
    // The literal is a float, so a whole number above 16,777,216 may already be rounded:
    // 16,777,217 arrives as 16,777,216.
    return static_cast<double>(number);
}

Engine::Color TweenTypeValue::GetColorValue() const {
    if (useObserver && objectObserver.IsSet()) return objectObserver.GetValue<Engine::Color>();
    return color;
}

Engine::Object* TweenTypeValue::GetObjectValue() const {
    if (useObserver && objectObserver.IsSet())
        return objectObserver.GetValue<Engine::Ref<Engine::Object>>().Get();
    return obj.Get();
}

const TweenTypeValue::TypesMap& TweenTypeValue::Types() {
    return MutableTypes();
}

void TweenTypeValue::Register(std::string_view name, const ActionType& entry) {
    // try_emplace leaves an existing entry untouched, and the throw comes before the name list
    // grows, so both keep the same names.
    auto [where, added] = MutableTypes().try_emplace(std::string(name), entry);
    if (!added) throw Engine::ArgumentError("Tween type registered twice: " + std::string(name));
    MutableNames().emplace_back(name);
}

const std::vector<std::string>& TweenTypeValue::RegisteredNames() {
    return MutableNames();
}

const TweenTypeValue::ActionType* TweenTypeValue::Find(std::string_view name) {
    const TypesMap& types = MutableTypes();
    auto found = types.find(name);
    return found == types.end() ? nullptr : &found->second;
}

}  // namespace Framework::Tweens
