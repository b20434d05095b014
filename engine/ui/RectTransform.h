#pragma once
// The placement of an interface node inside its parent's rectangle. Two anchors
// (normalised points of the parent rectangle) and the size delta give the
// rectangle's size; the anchored position places its pivot relative to the
// point between the anchors. Each setter changes only its own value, so setting
// the pivot or the anchors keeps the anchored position and the size delta:
//   rect->SetAnchorMin({0, 0}); rect->SetAnchorMax({1, 1}); rect->SetSizeDelta({-20, -20});  // 10-unit
//   margin
// The node's local position follows these values; moving the node directly
// (a tween, a re-parent that keeps the world placement) moves the anchored
// position with it. Parents' size changes reach the children at once.
#include <array>

#include "engine/core/Event.h"
#include "engine/core/Math3D.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"

namespace Engine {

class Camera;

// A component on an interface node that wants to hear of its rectangle's size changing.
class IRectSizeListener {
    ENGINE_INTERFACE(IRectSizeListener)
public:
    virtual ~IRectSizeListener() = default;
    virtual void OnRectSizeChanged() = 0;
};

enum class RectAxis { Horizontal, Vertical };

class RectTransform final : public Component {
    ENGINE_TYPE(RectTransform, Component)

public:
    // GetComponent<RectTransform> reads the node's layout-rectangle slot.
    static constexpr bool IsLayoutRectType = true;
    static void DescribeFields(Fields<RectTransform>& fields);

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Sets one axis; the other keeps its value (a move made to the node included).
    void SetAnchoredAxis(RectAxis axis, float value);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta);

    // The rectangle in the node's own space: its lower-left corner relative to
    // the pivot, and its size.
    Rect GetRect() const;
    Vector2 Size() const;
    // Sets the rectangle's size on one or both axes, keeping the anchors.
    void SetSize(Vector2 size);
    void SetSize(RectAxis axis, float size);

    // The lower-left and upper-right corners relative to their anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);

    // The anchors differ on that axis, so the rectangle follows its parent's size there.
    bool StretchesHorizontally() const { return _anchorMin.x != _anchorMax.x; }
    bool StretchesVertically() const { return _anchorMin.y != _anchorMax.y; }

    // Corners in order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> LocalCorners() const;
    std::array<Vector3, 4> WorldCorners() const;

    // The parent node's rectangle, or null when the parent is not an interface node.
    RectTransform* ParentRect() const;

    // Converts a screen point into this rectangle's space (see Camera for the
    // meaning of a null camera). False when the rectangle faces away from the screen.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, const Camera* camera, Vector2& localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const;

    // Asks the next layout pass to run the layout controllers of this rectangle.
    void RequestRebuild();

    // Fired after the rectangle's size changed (also told to IRectSizeListener components on the node).
    Event<>& RectSizeChanged() { return _rectSizeChanged; }
    // Fired after a child was added, removed or reordered.
    Event<>& ChildrenChanged() { return _childrenChanged; }

    // Brings the node's local position in line with the anchored values (the
    // layout pass does this each frame for every interface node).
    void Refresh();

    // Places the node as the setters would have, had the values been set with
    // the rectangle on it.
    void OnFieldsRead() override;

protected:
    void Awake() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;
    bool IsLayoutRect() const override { return true; }

private:
    static Vector2 ParentSize(const RectTransform* parent);
    // Adopts a move someone made to the node, then places it from the anchored values.
    void Sync() const;
    void PlaceNode() const;
    void PlaceNodeAt(Node& node, Vector2 reference) const;
    void SetAnchoredOn(bool onX, bool onY, Vector2 position);
    void SetAnchoredValues(bool onX, bool onY, Vector2 position);
    Vector2 AnchorReference() const;
    // Tells listeners and children about a change of this rectangle.
    void AfterRectChanged();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    // The authoritative value, except when the node was moved since it was placed.
    mutable Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};

    mutable Vector2 _placedAt;  // the node's local x, y as last written here
    mutable bool _placed = false;
    Rect _lastRect;
    bool _hasLastRect = false;
    // Set while the rectangle has no node: a placement, or a change of the
    // rectangle, that had no node to act on (see OnFieldsRead).
    mutable bool _placementPending = false;
    bool _rectChangePending = false;
    Event<> _rectSizeChanged;
    Event<> _childrenChanged;
};

}  // namespace Engine
