#pragma once
// Lays its active child rectangles out in one row, left to right from its own
// left edge, `_spacing` apart, bottoms aligned (unless `_disableYPositioning`),
// and sizes itself around them. With `_coverWholeArea` the spacing is worked
// out so the row spans its own width (with two or more active children).
// Any change marks it dirty; the late update lays it out once.
//   alignment->_spacing = 10;   alignment->SetDirty();   // laid out in this frame's late update
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Game::Levels {

class RectTransformAlignment : public Engine::Component, public Engine::ILayoutController {
    ENGINE_TYPE(RectTransformAlignment, Engine::Component, Engine::ILayoutController)

public:
    enum class Alignments : int32_t { HorizontalBottom = 0 };

    static void DescribeFields(Engine::Fields<RectTransformAlignment>& fields);

    void SetDirty() { _isDirty = true; }
    bool IsDirty() const { return _isDirty; }
    // The pass itself, whatever the dirty mark; clears the mark.
    void Layout();

    void SetLayoutHorizontal() override { SetDirty(); }
    void SetLayoutVertical() override { SetDirty(); }

    Alignments _alignment = Alignments::HorizontalBottom;
    bool _coverWholeArea = false;
    float _spacing = 0;
    bool _disableYPositioning = false;
    bool _isDirty = true;

protected:
    void Awake() override;
    void OnEnable() override { SetDirty(); }
    void LateUpdate() override;
    void OnDisable() override { Layout(); }
    void OnChildrenChanged() override { SetDirty(); }

private:
    Engine::Ref<Engine::RectTransform> _rect;
};

}  // namespace Game::Levels

ENGINE_ENUM(Game::Levels::RectTransformAlignment::Alignments, HorizontalBottom)
