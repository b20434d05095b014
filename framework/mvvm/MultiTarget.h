#pragma once
// Authored groups of targets that a binder changes all at once: components
// that can be switched on and off, nodes or components, or scene nodes.
//   for (auto& node : _targets.targets) if (node) node->SetActive(true);
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/serialize/FieldTable.h"

namespace Framework::Mvvm {

template <class T = void>
struct MultiTarget;

// The untyped base of every form.
template <>
struct MultiTarget<void> {
    ENGINE_RECORD(MultiTarget, void)
};

template <class T>
struct MultiTarget : MultiTarget<void> {
    using Super = MultiTarget<void>;
    static const Engine::TypeInfo& StaticType() {
        static const Engine::TypeInfo info("MultiTarget<" + std::string(Engine::TypeOf<T>().Name()) + ">",
                                           &MultiTarget<void>::StaticType(), {});
        return info;
    }
    static void DescribeFields(Engine::Fields<MultiTarget>& fields) {
        fields.template Add<&MultiTarget::targets>("targets");
    }

    std::vector<T> targets;
};

// Components that can be switched on and off (their Enabled flag).
struct MultiTargetBehaviour : MultiTarget<Engine::Ref<Engine::Component>> {
    ENGINE_RECORD(MultiTargetBehaviour, MultiTarget<Engine::Ref<Engine::Component>>)
};

// Nodes (switched by their active state) or components (by their Enabled flag).
struct MultiTargetComponent : MultiTarget<Engine::Ref<Engine::Object>> {
    ENGINE_RECORD(MultiTargetComponent, MultiTarget<Engine::Ref<Engine::Object>>)
};

struct MultiTargetGameObject : MultiTarget<Engine::Ref<Engine::Node>> {
    ENGINE_RECORD(MultiTargetGameObject, MultiTarget<Engine::Ref<Engine::Node>>)
};

}  // namespace Framework::Mvvm
