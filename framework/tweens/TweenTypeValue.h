#pragma once
// One authored tween target ("Move/X" to 3.5, "Image/Color" to white, "Transform/Reparent"
// under a node), as tween data and binders store it, and the registry `Types` that maps a
// tween-type name to the operation that configures it on a tween manager:
//   TweenTypeValue value{.typeName = "Move/X", .number = 3.5f};
//   manager.SetTweenType(value);   // looks "Move/X" up in Types and runs its action
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Tweens {

class TweenerManager;

struct TweenTypeValue {
    ENGINE_RECORD(TweenTypeValue, void)
    static void DescribeFields(Engine::Fields<TweenTypeValue>& fields);

    // One registry entry: the kind of value the tween type takes (for authoring tools;
    // nothing reads it at run time) and the callback that configures it on a manager.
    struct ActionType {
        using Callback = Engine::Delegate<void(TweenerManager&, const TweenTypeValue&)>;
        const Engine::TypeInfo* valueType = nullptr;
        Callback action;
    };
    using TypesMap = std::map<std::string, ActionType, std::less<>>;

    std::string typeName;
    float number = 0;
    Engine::Color color;
    Engine::Ref<Engine::Object> obj;
    bool useObserver = false;
    // Sources of the value when `useObserver` is set. Looking a name up may unbind an
    // observer for good, which the getters of a const value may do too.
    mutable Mvvm::Observer numberObserver;
    mutable Mvvm::Observer objectObserver;

    // The observed value when `useObserver` is set and the observer is bound,
    // otherwise the literal field.
    float GetNumberValue() const;
    // An observed double is read as double, any other observed number as a 32-bit integer.
    double GetDoubleNumberValue() const;
    Engine::Color GetColorValue() const;
    Engine::Object* GetObjectValue() const;

    // The registry, by exact (case-sensitive) name.
    static const TypesMap& Types();
    // Adds a name; a name registered twice is a programming error (ArgumentError).
    static void Register(std::string_view name, const ActionType& entry);
    template <class Value>
    static void Register(std::string_view name, ActionType::Callback action) {
        Register(name, ActionType{&Engine::TypeOf<Value>(), std::move(action)});
    }
    // The entry of that name, or null.
    static const ActionType* Find(std::string_view name);
    // Every registered name, in the order of registration.
    static const std::vector<std::string>& RegisteredNames();
};

}  // namespace Framework::Tweens
