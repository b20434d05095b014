/*
 * Derives a rectangle from its parent's and keeps the anchored position and the node's local
 * position in step. Sync detects a node moved from outside by comparing it with the last
 * placement, adopts the move, then places the node. The anchor and pivot setters call Sync before
 * their change, and PlaceNode and AfterRectChanged after it. AfterRectChanged refreshes the child
 * rectangles, which repeat the process for their own children, and then reports a changed size.
 * Without a node the work is only flagged, and OnFieldsRead carries it out later.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

namespace {
Vector2 LerpPerAxis(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
}  // namespace

void RectTransform::DescribeFields(Fields<RectTransform>& fields) {
    // Through the setters, so a loaded, copied or animated value places the node at once.
    fields.Add<&RectTransform::AnchorMin, &RectTransform::SetAnchorMin>("anchorMin")
        .Add<&RectTransform::AnchorMax, &RectTransform::SetAnchorMax>("anchorMax")
        .Add<&RectTransform::Pivot, &RectTransform::SetPivot>("pivot")
        .Add<&RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition>("anchoredPosition")
        .Add<&RectTransform::SizeDelta, &RectTransform::SetSizeDelta>("sizeDelta");
}

// Looks at the direct parent only, so a plain node in between cuts the rectangle off from those
// further up.
RectTransform* RectTransform::ParentRect() const {
    Node* node = GetNode();
    Node* parent = node ? node->Parent() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::ParentSize(const RectTransform* parent) {
    return parent ? parent->Size() : Vector2();
}

// The parent's size times the anchor span, plus the size delta: a 200-wide parent, anchors 0 and 1
// and a delta of -20 give 180. With equal anchors the delta is the size. Nothing is cached, so
// each call walks up the parents.
Vector2 RectTransform::Size() const {
    Vector2 parentSize = ParentSize(ParentRect());
    return Vector2::Scale(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
}

Rect RectTransform::GetRect() const {
    Vector2 size = Size();
    // The pivot is the origin of the node's space: a width of 100 with pivot 0.5 runs from -50 to
    // 50.
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

// The point in the parent's space that the anchored position is measured from, taken between the
// anchors at the pivot's share. A 200-wide parent with pivot 0.5 starts at -100; anchors 0 and 1
// with an own pivot of 0.25 give -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return {};
    Rect parentRect = parent->GetRect();
    return parentRect.Min() + Vector2::Scale(parentRect.Size(), LerpPerAxis(_anchorMin, _anchorMax, _pivot));
}

// Const because getters call it, yet it may write the mutable placement fields and move the node.
void RectTransform::Sync() const {
    Node* node = GetNode();
    if (!node) {
        _placementPending = true;
        return;
    }
    // One reference for both steps: adopting a move and placing do not change it.
    Vector2 reference = AnchorReference();
    Vector3 local = node->LocalPosition();
    // Before the first placement there is nothing to compare with, so the anchored value wins over
    // the node's position. Afterwards a difference counts as a move: with reference 100, a node
    // placed at 120 and found at 150 gets an anchored position of 50.
    if (_placed && (local.x != _placedAt.x || local.y != _placedAt.y)) {
        _anchoredPosition = Vector2(local.x, local.y) - reference;
    }
    PlaceNodeAt(*node, reference);
}

// Places without looking for a move, so a move not yet adopted by Sync would be overwritten.
void RectTransform::PlaceNode() const {
    Node* node = GetNode();
    if (!node) {
        _placementPending = true;
        return;
    }
    PlaceNodeAt(*node, AnchorReference());
}

void RectTransform::PlaceNodeAt(Node& node, Vector2 reference) const {
    Vector2 target = reference + _anchoredPosition;
    Vector3 local = node.LocalPosition();
    // Anchors decide only x and y; z stays as the node has it.
    if (local.x != target.x || local.y != target.y) node.SetLocalPosition({target.x, target.y, local.z});
    // Read back what the node holds, so a value it stores differently is not taken for a move.
    Vector3 stored = node.LocalPosition();
    _placedAt = {stored.x, stored.y};
    _placed = true;
}

void RectTransform::Refresh() {
    Sync();
    AfterRectChanged();
}

void RectTransform::OnFieldsRead() {
    // The pending flags survive this return, so the work is still done by a later call that finds
    // a node.
    if (!GetNode()) return;
    // Nothing had placed the node before (it had none), so there is no move to adopt.
    if (_placementPending) PlaceNode();
    if (_rectChangePending) AfterRectChanged();
    _placementPending = false;
    _rectChangePending = false;
}

void RectTransform::AfterRectChanged() {
    // Without a node there is no parent either, so the rectangle remembered below is not measured
    // against one; the flag has it compared again later.
    if (!GetNode()) _rectChangePending = true;
    Rect rect = GetRect();
    bool hadRect = _hasLastRect;
    // Children depend on this rectangle alone, so when it is unchanged the walk down stops here.
    if (hadRect && rect == _lastRect) return;
    // The first measurement is not a size change. Nor is a new pivot: moving it from 0.5 to 0 on a
    // width of 100 shifts x from -50 to 0, which refreshes the children but leaves the size
    // listeners silent.
    bool sizeChanged = hadRect && rect.Size() != _lastRect.Size();
    // Stored before anyone is told, so a listener that changes the rectangle again is compared
    // with the new value.
    _lastRect = rect;
    _hasLastRect = true;
    // Children first, so that a listener sees the whole subtree in its new place.
    if (Node* node = GetNode()) {
        for (const auto& child : node->Children()) {
            if (RectTransform* childRect = child->GetComponent<RectTransform>()) childRect->Refresh();
        }
        if (sizeChanged) {
            for (IRectSizeListener* listener : node->GetComponents<IRectSizeListener>()) {
                auto* component = dynamic_cast<Component*>(listener);
                if (component && component->IsActiveAndEnabled()) listener->OnRectSizeChanged();
            }
        }
    }
    if (sizeChanged) _rectSizeChanged.Invoke();
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    SetAnchoredOn(true, true, position);
}

void RectTransform::SetAnchoredAxis(RectAxis axis, float value) {
    Vector2 position;
    (axis == RectAxis::Horizontal ? position.x : position.y) = value;
    // The other axis of position is ignored, because its flag is false.
    SetAnchoredOn(axis == RectAxis::Horizontal, axis == RectAxis::Vertical, position);
}

// Sets the chosen axes and places the node. AfterRectChanged is not needed, as GetRect is relative
// to the pivot and does not depend on the position.
void RectTransform::SetAnchoredOn(bool onX, bool onY, Vector2 position) {
    Node* node = GetNode();
    if (!node) {
        _placementPending = true;
        SetAnchoredValues(onX, onY, position);
        return;
    }
    // As Sync then PlaceNode, with the reference worked out once: only the
    // anchored position changes in between.
    Vector2 reference = AnchorReference();
    Vector3 local = node->LocalPosition();
    // A move is adopted before the new value goes in; otherwise setting x alone would throw away a
    // y the node was dragged to.
    if (_placed && (local.x != _placedAt.x || local.y != _placedAt.y)) {
        _anchoredPosition = Vector2(local.x, local.y) - reference;
    }
    SetAnchoredValues(onX, onY, position);
    PlaceNodeAt(*node, reference);
}

void RectTransform::SetAnchoredValues(bool onX, bool onY, Vector2 position) {
    Vector2 wanted{onX ? position.x : _anchoredPosition.x, onY ? position.y : _anchoredPosition.y};
    if (wanted != _anchoredPosition) _anchoredPosition = wanted;
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    if (anchor == _anchorMin) return;
    // Must come before the anchor changes: a move is converted with the reference the node was
    // placed by, and PlaceNode then uses the new one.
    Sync();
    _anchorMin = anchor;
    PlaceNode();
    AfterRectChanged();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    if (anchor == _anchorMax) return;
    Sync();
    _anchorMax = anchor;
    PlaceNode();
    AfterRectChanged();
}

void RectTransform::SetPivot(Vector2 pivot) {
    if (pivot == _pivot) return;
    Sync();
    // The anchored position is kept, so the rectangle shifts around its pivot; the reference point
    // moves too when the anchors differ.
    _pivot = pivot;
    PlaceNode();
    AfterRectChanged();
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    if (sizeDelta == _sizeDelta) return;
    // No PlaceNode follows, since the reference depends on the parent, the anchors and the pivot,
    // not on this size.
    Sync();
    _sizeDelta = sizeDelta;
    AfterRectChanged();
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 parentSize = ParentSize(ParentRect());
    // Solves Size for the delta: 150 wanted under a 200-wide parent with anchors 0 and 1 gives
    // -50.
    SetSizeDelta(size - Vector2::Scale(parentSize, _anchorMax - _anchorMin));
}

void RectTransform::SetSize(RectAxis axis, float size) {
    // Starts from the current size so that the other axis resolves to the delta it already has.
    Vector2 wanted = Size();
    (axis == RectAxis::Horizontal ? wanted.x : wanted.y) = size;
    SetSize(wanted);
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(_sizeDelta, Vector2(1, 1) - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    // OffsetMin reads AnchoredPosition, which syncs, so a move is already adopted when the fields
    // are changed directly below.
    Vector2 change = offset - OffsetMin();
    if (change == Vector2()) return;
    _sizeDelta -= change;
    // Keeps the opposite corner fixed. A change of 10 with pivot 0.5 takes 10 off the delta and
    // adds 5 to the position, so OffsetMax gains 5 and loses 5.
    _anchoredPosition += Vector2::Scale(change, Vector2(1, 1) - _pivot);
    PlaceNode();
    AfterRectChanged();
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    Vector2 change = offset - OffsetMax();
    if (change == Vector2()) return;
    _sizeDelta += change;
    // The mirror case: the position moves by the pivot's share, which leaves OffsetMin where it
    // was.
    _anchoredPosition += Vector2::Scale(change, _pivot);
    PlaceNode();
    AfterRectChanged();
}

std::array<Vector3, 4> RectTransform::LocalCorners() const {
    Rect rect = GetRect();
    return {Vector3(rect.xMin(), rect.yMin(), 0), Vector3(rect.xMin(), rect.yMax(), 0),
            Vector3(rect.xMax(), rect.yMax(), 0), Vector3(rect.xMax(), rect.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    // Places the node first, so the corners reflect the current anchors; without a node the local
    // corners are returned as they are.
    Sync();
    std::array<Vector3, 4> corners = LocalCorners();
    if (Node* node = GetNode()) {
        for (Vector3& corner : corners) corner = node->TransformPoint(corner);
    }
    return corners;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, const Camera* camera,
                                            Vector2& localPoint) const {
    Node* node = GetNode();
    if (!node) return false;
    Sync();
    // Where the ray under the point meets the rectangle's plane.
    Vector3 origin = Camera::ScreenToWorld(camera, screenPoint, 0);
    Vector3 direction{0, 0, 1};
    if (camera && camera->GetNode()) direction = camera->GetNode()->Rotation() * Vector3(0, 0, 1);
    Vector3 normal = node->Rotation() * Vector3(0, 0, 1);
    float facing = Dot(direction, normal);
    // The ray runs almost parallel to the plane, so the division below would blow up; localPoint
    // is left untouched.
    if (std::fabs(facing) < 1e-6f) return false;
    // Distance along the ray to the plane through the node's position: the gap along the normal
    // divided by how much of each step goes that way.
    float distance = Dot(node->Position() - origin, normal) / facing;
    Vector3 local = node->InverseTransformPoint(origin + direction * distance);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const {
    Vector2 local;
    // The test order matters: local is only filled when the conversion succeeds.
    return ScreenPointToLocalPoint(screenPoint, camera, local) && GetRect().Contains(local);
}

void RectTransform::RequestRebuild() {
    LayoutRebuilder::RequestRebuild(*this);
}

void RectTransform::Awake() {
    Refresh();
}

// If the node's local position was rewritten to suit the new parent, Sync adopts it as a move
// against that parent's reference; if not, the anchored position is kept and the node is placed
// anew.
void RectTransform::OnParentChanged() {
    Refresh();
}

void RectTransform::OnChildrenChanged() {
    _childrenChanged.Invoke();
}

}  // namespace Engine
