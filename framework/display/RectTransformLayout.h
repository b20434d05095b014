#pragma once
// Stacks the child rectangles of its node in a row (left to right) or a column
// (top down), optionally wrapped into groups of `_gridConstraint` (columns of a
// row, rows of a column, each centred on the stack's middle line), and sizes
// its own rectangle to fit on each axis where its anchors coincide. Any change
// marks it dirty and the late update lays it out once; a layout on the parent
// node is laid out again at once, so nested layouts settle in the same frame.
//   layout->_layoutType = RectTransformLayout::LayoutType::Horizontal;
//   layout->SetSpacing(10);                      // laid out in this frame's late update
//   layout->ForceUpdate();                       // or now
// Its own size is read and written as the size delta; children are measured by
// their rectangles.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "framework/binders/IRectTransformLayout.h"
#include "framework/display/DrivenRectTracker.h"

namespace Framework::Display {

class RectTransformLayout : public Engine::Component,
                            public Binders::IRectTransformLayout,
                            public Engine::ILayoutController {
    ENGINE_TYPE(RectTransformLayout, Engine::Component, Binders::IRectTransformLayout,
                Engine::ILayoutController)
public:
    enum class LayoutType : int32_t { None = 0, Vertical = 1, Horizontal = 2 };

    // Where children of a stack are anchored when they do not stretch across it.
    static constexpr Engine::Vector2 _verticalChildAnchor{0.5f, 1};
    static constexpr Engine::Vector2 _horizontalChildAnchor{0, 0.5f};

    static void DescribeFields(Engine::Fields<RectTransformLayout>& fields);

    // Marks the layout dirty and lays it out now (when active and enabled).
    void ForceUpdate();
    void SetDirty() { _isDirty = true; }
    bool IsDirty() const { return _isDirty; }
    // Keeps `node` out of the layout (none is ignored).
    void AddToIgnoreList(Engine::Node* node);
    void RemoveFromIgnoreList(Engine::Node* node);

    float Spacing() const override { return _spacing; }
    void SetSpacing(float spacing) override;
    float ExtraPaddingStart() const override { return _extraPaddingStart; }
    void SetExtraPaddingStart(float padding) override;
    float ExtraPaddingEnd() const override { return _extraPaddingEnd; }
    void SetExtraPaddingEnd(float padding) override;

    void SetLayoutHorizontal() override { SetDirty(); }
    void SetLayoutVertical() override { SetDirty(); }

    // The own rectangle (found on first use, null on a node without one);
    // from then on its size changes mark the layout dirty.
    Engine::RectTransform* Rect();
    const DrivenRectTracker& Tracker() const { return _tracker; }
    // The layout on the parent node, as found when this one started.
    RectTransformLayout* ParentLayout() const { return _parent.Get(); }

    LayoutType _layoutType = LayoutType::None;
    int32_t _gridConstraint = 1;
    float _sizeConstraint = 0;
    float _spacing = 0;
    bool _flexibleSpacing = false;
    float _extraPaddingStart = 0;
    float _extraPaddingEnd = 0;
    bool _invert = false;
    std::vector<Engine::Ref<Engine::Node>> _ignoreList;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnChildrenChanged() override;
    void OnParentChanged() override;

private:
    // A child placed in the open group, written once the group is centred.
    struct Placed {
        Engine::RectTransform* rect;
        Engine::Vector2 position;
    };

    // The pass, when active and enabled, dirty and with groups of at least one.
    void Layout();
    // Stacks the children along `mainAxis` (0: x, a row; 1: y, a column) and
    // returns the own size to set.
    Engine::Vector2 Stack(int mainAxis, Engine::Vector2 size);
    bool IsIgnored(const Engine::Node& child) const;
    // Writes the open group's children, moved back by `shift` across the stack.
    void CloseGroup(int crossAxis, float shift);

    Engine::Ref<Engine::RectTransform> _rect;
    DrivenRectTracker _tracker;
    Engine::Ref<RectTransformLayout> _parent;
    bool _isDirty = true;
    std::vector<Placed> _group;
};

}  // namespace Framework::Display

ENGINE_ENUM(Framework::Display::RectTransformLayout::LayoutType, None, Vertical, Horizontal)
