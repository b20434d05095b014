#pragma once
// A pooling list whose entries may change height (a wrapped text line, an
// opened detail): after each frame's updates it takes over every shown
// instance's height that differs from its placeholder's by more than a unit
// and lays the list out again. It looks only when something may have changed:
// its children changed or the layout pass reached it.
#include "engine/ui/LayoutRebuilder.h"
#include "framework/binders/PoolingListBinder.h"

namespace Framework::Binders {

class VariableSizePoolingListBinder : public PoolingListBinder, public Engine::ILayoutController {
    ENGINE_TYPE(VariableSizePoolingListBinder, PoolingListBinder, Engine::ILayoutController)

public:
    static void DescribeFields(Engine::Fields<VariableSizePoolingListBinder>&) {}

    void SetLayoutHorizontal() override { _isDirty = true; }
    void SetLayoutVertical() override { _isDirty = true; }

    bool _isDirty = false;

protected:
    void OnChildrenChanged() override { _isDirty = true; }
    void LateUpdate() override;
};

}  // namespace Framework::Binders
