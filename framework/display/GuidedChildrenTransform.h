#pragma once
// Makes the node's children take the place of a guide node's children, index
// by index: world position, world rotation and local scale. It copies after a
// change of its own children (in the late update) or when asked (ForceUpdate),
// not every frame, so the followers can be moved freely in between.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/serialize/FieldTable.h"

namespace Framework::Display {

class GuidedChildrenTransform : public Engine::Component {
    ENGINE_TYPE(GuidedChildrenTransform, Engine::Component)
public:
    static void DescribeFields(Engine::Fields<GuidedChildrenTransform>& fields);

    // Copies now (when enabled).
    void ForceUpdate();
    bool IsDirty() const { return _isDirty; }

    Engine::Ref<Engine::Node> _guide;

protected:
    void LateUpdate() override;
    void OnChildrenChanged() override { _isDirty = true; }

private:
    bool _isDirty = false;
};

}  // namespace Framework::Display
