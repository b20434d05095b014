#include "framework/display/RectTransformLayout.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace Framework::Display {

namespace {
// One coordinate of a point: 0 is x, 1 is y.
float AxisOf(Engine::Vector2 point, int axis) {
    return axis == 0 ? point.x : point.y;
}
float& AxisOf(Engine::Vector2* point, int axis) {
    return axis == 0 ? point->x : point->y;
}
DrivenRectProperty AnchorsOn(int axis) {
    return axis == 0 ? DrivenRectProperty::AnchorsX : DrivenRectProperty::AnchorsY;
}
DrivenRectProperty SizeDeltaOn(int axis) {
    return axis == 0 ? DrivenRectProperty::SizeDeltaX : DrivenRectProperty::SizeDeltaY;
}
}  // namespace

void RectTransformLayout::DescribeFields(Engine::Fields<RectTransformLayout>& fields) {
    fields.Add<&RectTransformLayout::_layoutType>("_layoutType")
        .Add<&RectTransformLayout::_gridConstraint>("_gridConstraint")
        .Add<&RectTransformLayout::_sizeConstraint>("_sizeConstraint")
        .Add<&RectTransformLayout::_spacing>("_spacing")
        .Add<&RectTransformLayout::_flexibleSpacing>("_flexibleSpacing")
        .Add<&RectTransformLayout::_extraPaddingStart>("_extraPaddingStart")
        .Add<&RectTransformLayout::_extraPaddingEnd>("_extraPaddingEnd")
        .Add<&RectTransformLayout::_invert>("_invert")
        .Add<&RectTransformLayout::_ignoreList>("_ignoreList");
}

Engine::RectTransform* RectTransformLayout::Rect() {
    if (!_rect) {
        _rect = GetNode()->GetComponent<Engine::RectTransform>();
        // Through the event rather than as a size listener of the node: the
        // notification then builds no list of listeners each time.
        if (_rect) {
            Connections() += _rect->RectSizeChanged().Connect(
                Engine::Delegate<void()>::Bind<&RectTransformLayout::SetDirty>(this));
        }
    }
    return _rect.Get();
}

void RectTransformLayout::ForceUpdate() {
    SetDirty();
    Layout();
}

void RectTransformLayout::AddToIgnoreList(Engine::Node* node) {
    if (!node) return;
    if (!IsIgnored(*node)) _ignoreList.emplace_back(node);
    SetDirty();
}

void RectTransformLayout::RemoveFromIgnoreList(Engine::Node* node) {
    if (!node) return;
    std::erase_if(_ignoreList,
                  [node](const Engine::Ref<Engine::Node>& ignored) { return ignored.Get() == node; });
    SetDirty();
}

void RectTransformLayout::SetSpacing(float spacing) {
    _spacing = spacing;
    SetDirty();
}

void RectTransformLayout::SetExtraPaddingStart(float padding) {
    _extraPaddingStart = padding;
    SetDirty();
}

void RectTransformLayout::SetExtraPaddingEnd(float padding) {
    _extraPaddingEnd = padding;
    SetDirty();
}

void RectTransformLayout::Awake() {
    Rect();
}

void RectTransformLayout::OnEnable() {
    SetDirty();
}

void RectTransformLayout::Start() {
    Engine::Node* parent = GetNode()->Parent();
    _parent = parent ? parent->GetComponent<RectTransformLayout>() : nullptr;
}

void RectTransformLayout::OnParentChanged() {
    // A layout moved under another one must climb to its new parent, not the old.
    if (HasStarted()) Start();
    SetDirty();
}

void RectTransformLayout::LateUpdate() {
    Layout();
}

void RectTransformLayout::OnDisable() {
    SetDirty();
    _tracker.Clear();
    // Whatever lays out the rectangle without this layout takes over now.
    if (Engine::RectTransform* rect = Rect()) rect->RequestRebuild();
}

void RectTransformLayout::OnChildrenChanged() {
    SetDirty();
}

bool RectTransformLayout::IsIgnored(const Engine::Node& child) const {
    for (const Engine::Ref<Engine::Node>& ignored : _ignoreList) {
        if (ignored.Get() == &child) return true;
    }
    return false;
}

void RectTransformLayout::Layout() {
    if (!_isDirty || _gridConstraint < 1 || !IsActiveAndEnabled()) return;
    Engine::RectTransform* own = Rect();
    if (!own) return;
    _tracker.Clear();
    Engine::Vector2 size = own->SizeDelta();
    switch (_layoutType) {
        case LayoutType::Horizontal:
            size = Stack(0, size);
            break;
        case LayoutType::Vertical:
            size = Stack(1, size);
            break;
        case LayoutType::None:
            break;
    }
    own->SetSizeDelta(size);
    // Cleared before the parent runs: should the parent's pass resize this
    // rectangle, that change is still to be laid out.
    _isDirty = false;
    if (RectTransformLayout* parent = _parent.Get()) {
        parent->SetDirty();
        parent->Layout();
    }
}

Engine::Vector2 RectTransformLayout::Stack(int mainAxis, Engine::Vector2 size) {
    const int crossAxis = 1 - mainAxis;
    const bool row = mainAxis == 0;
    Engine::RectTransform& own = *Rect();
    // The layout sizes itself only where it does not stretch.
    const bool controlsMain = AxisOf(own.AnchorMin(), mainAxis) == AxisOf(own.AnchorMax(), mainAxis);
    const bool controlsCross = AxisOf(own.AnchorMin(), crossAxis) == AxisOf(own.AnchorMax(), crossAxis);
    if (controlsMain) _tracker.Add(own, SizeDeltaOn(mainAxis));
    if (controlsCross) _tracker.Add(own, SizeDeltaOn(crossAxis));

    // Children are measured from this size rather than each asking for its
    // parent's: the pass then looks up no rectangle but the child's own.
    const Engine::Vector2 ownSize = own.Size();
    const auto& children = GetNode()->Children();
    const size_t count = children.size();
    const int32_t perGroup = _gridConstraint;
    if (!row && _flexibleSpacing && count > 0) {
        // Spread the groups over the whole height; with a single group there is
        // no gap to spread, so the authored spacing stays.
        const float groups = static_cast<float>(count) / static_cast<float>(perGroup);
        auto* first = children.front()->GetComponent<Engine::RectTransform>();
        if (first && groups != 1) {
            _spacing = (own.GetRect().height - _extraPaddingStart - _extraPaddingEnd -
                        first->GetRect().height * groups) /
                       (groups - 1);
        }
    }

    const Engine::Vector2 childAnchor = row ? _horizontalChildAnchor : _verticalChildAnchor;
    float along = 0;    // from the start edge to where the next group begins
    float across = 0;   // from the group's start to where its next child goes
    float longest = 0;  // the open group's extent along the stack
    float crossSize = AxisOf(size, crossAxis);
    int32_t placed = 0;
    int32_t inGroup = 0;
    _group.clear();
    for (size_t visit = 0; visit < count; ++visit) {
        const size_t index = _invert ? count - 1 - visit : visit;
        Engine::Node& child = *children[index];
        // The node holds its rectangle at hand, so there is nothing to cache here.
        Engine::RectTransform* rect =
            child.ActiveSelf() ? child.GetComponent<Engine::RectTransform>() : nullptr;
        if (!rect || IsIgnored(child)) continue;

        // A child that stretches across the stack keeps that stretch.
        Engine::Vector2 anchorMin = rect->AnchorMin();
        Engine::Vector2 anchorMax = rect->AnchorMax();
        DrivenRectProperty claimed = DrivenRectProperty::AnchoredPosition;
        if (AxisOf(anchorMin, crossAxis) == AxisOf(anchorMax, crossAxis)) {
            anchorMin = anchorMax = childAnchor;
            claimed |= DrivenRectProperty::Anchors;
        } else {
            AxisOf(&anchorMin, mainAxis) = AxisOf(&anchorMax, mainAxis) = AxisOf(childAnchor, mainAxis);
            claimed |= AnchorsOn(mainAxis);
        }
        if (rect->AnchorMin() != anchorMin) rect->SetAnchorMin(anchorMin);
        if (rect->AnchorMax() != anchorMax) rect->SetAnchorMax(anchorMax);
        _tracker.Add(*rect, claimed);

        if (placed == 0) {
            along += _extraPaddingStart;
        } else if (inGroup == 0) {
            along += _spacing;
        }
        const Engine::Vector2 extent =
            Engine::Vector2::Scale(ownSize, anchorMax - anchorMin) + rect->SizeDelta();
        const Engine::Vector2 pivot = rect->Pivot();
        const float mainExtent = AxisOf(extent, mainAxis);
        const float crossExtent = AxisOf(extent, crossAxis);
        Engine::Vector2 position;
        AxisOf(&position, crossAxis) = across;
        if (perGroup > 1) {
            AxisOf(&position, crossAxis) += crossExtent * AxisOf(pivot, crossAxis);
            if (crossSize <= 0 && controlsCross) crossSize = crossExtent;
        }
        // Rows run rightwards from the left edge, columns downwards from the top.
        AxisOf(&position, mainAxis) =
            row ? along + mainExtent * pivot.x : mainExtent * pivot.y - along - mainExtent;
        _group.push_back({rect, position});
        longest = std::max(longest, mainExtent);
        ++placed;
        ++inGroup;

        const bool full = inGroup % perGroup == 0;
        if (full || (_sizeConstraint > 0 && across + crossExtent + _spacing >= _sizeConstraint)) {
            const float groupExtent = across + crossExtent;
            if (controlsCross) crossSize = std::max(crossSize, groupExtent);
            CloseGroup(crossAxis, perGroup > 1 ? groupExtent / 2 : 0);
            inGroup = 0;
            along += longest;
            across = 0;
            longest = 0;
        } else {
            across += crossExtent + _spacing;
        }
    }
    if (count > 0) {
        along += longest + _extraPaddingEnd;
        // Only groups of more than one can be left open; the open one is
        // centred and, where the cross size is the layout's, measured like a
        // finished one.
        if (!_group.empty()) {
            const float groupExtent = across - _spacing;
            if (controlsCross) crossSize = std::max(crossSize, groupExtent);
            CloseGroup(crossAxis, groupExtent / 2);
        }
    }

    if (controlsMain) AxisOf(&size, mainAxis) = along;
    if (controlsCross) {
        if (_sizeConstraint > 0) crossSize = std::min(crossSize, _sizeConstraint);
        AxisOf(&size, crossAxis) = crossSize;
    }
    return size;
}

void RectTransformLayout::CloseGroup(int crossAxis, float shift) {
    for (Placed& placed : _group) {
        AxisOf(&placed.position, crossAxis) -= shift;
        placed.rect->SetAnchoredPosition(placed.position);
    }
    _group.clear();
}

}  // namespace Framework::Display
