/*
 * Scrolls by changing the content's anchored position while measuring everything in the viewport's
 * space. The drag handlers place the content straight from the pointer; LateUpdate then gathers a
 * velocity from that motion, or, once the drag is over, glides, springs or clamps the content and
 * reports changes. UpdateBounds fills the two cached boxes that CalculateOffset and the normalised
 * positions read, so it has to run after a move and before either of them. The previous-frame
 * copies serve both the drag velocity and the change test.
 */
#include "engine/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
// Lets the same code handle both directions: axis 0 is x, anything else y. This overload returns a
// reference, so a component can be assigned through it.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
// Needed for const vectors and for temporaries such as the result of Size(), which cannot bind to
// the overload above.
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far an overshoot shows: it grows ever more slowly the further the content is pulled.
float RubberDelta(float overStretching, float viewSize) {
    // The result keeps the sign of the overshoot and approaches the view size without reaching it.
    // With a view of 200, a pull of 100 gives (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target`; `velocity` carries over between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps the division below away from zero when the elasticity is set to 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    // From 0 to a target of 100 at rest, with 0.1 s smoothing and a 0.02 s step: omega is 20, temp
    // is -40, and the output is 100 - 140 * 0.67, about 6.
    float output = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}
}  // namespace

// Registers the settings only; velocity, drag state and the cached boxes are run-time state and
// stay out of the table.
void ScrollRect::DescribeFields(Fields<ScrollRect>& fields) {
    fields.Add<&ScrollRect::_content>("_content")
        .Add<&ScrollRect::_viewport>("_viewport")
        .Add<&ScrollRect::_horizontal>("_horizontal")
        .Add<&ScrollRect::_vertical>("_vertical")
        .Add<&ScrollRect::_movementType>("_movementType")
        .Add<&ScrollRect::_elasticity>("_elasticity")
        .Add<&ScrollRect::_inertia>("_inertia")
        .Add<&ScrollRect::_decelerationRate>("_decelerationRate");
}

void ScrollRect::SetContent(RectTransform* content) {
    _content = content;
}
void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = viewport;
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = _viewport.Get()) return viewport;
    return GetComponent<RectTransform>();
}

const Camera* ScrollRect::EventCamera() const {
    Canvas* canvas = GetComponentInParent<Canvas>();
    return canvas ? canvas->EventCamera() : nullptr;
}

// Const because the position getters call it too; the boxes it writes are mutable. Without a
// viewport the old boxes stay as they were.
void ScrollRect::UpdateBounds() const {
    RectTransform* view = Viewport();
    RectTransform* content = _content.Get();
    if (!view) return;
    Rect viewRect = view->GetRect();
    _viewBounds = {{viewRect.x, viewRect.y}, {viewRect.x + viewRect.width, viewRect.y + viewRect.height}};
    if (!content) {
        _contentBounds = {};
        return;
    }
    // Starts with an inside-out box so that the first corner replaces both ends. Going through
    // world corners takes in the content's own scale and rotation, giving the box that encloses it
    // along the viewport's axes.
    Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 high{-low.x, -low.y};
    for (const Vector3& corner : content->WorldCorners()) {
        Vector3 local = view->GetNode()->InverseTransformPoint(corner);
        low = {std::min(low.x, local.x), std::min(low.y, local.y)};
        high = {std::max(high.x, local.x), std::max(high.y, local.y)};
    }
    // Content smaller than the viewport scrolls as if it were the viewport's
    // size, placed by its pivot, so short content still snaps into place.
    Vector2 size = high - low;
    Vector2 position = (low + high) * 0.5f;
    Vector2 pivot = content->Pivot();
    Vector2 excess = _viewBounds.Size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (At(excess, axis) > 0) {
            // Shifts the centre so that the added size grows away from the pivot. In a view from
            // -100 to 100, content from 50 to 100 with pivot 1 has an excess of 150: its centre
            // moves from 75 to 0 and the box becomes -100 to 100, with the top edge unmoved.
            At(position, axis) -= At(excess, axis) * (At(pivot, axis) - 0.5f);
            At(size, axis) = At(_viewBounds.Size(), axis);
        }
    }
    _contentBounds = {position - size * 0.5f, position + size * 0.5f};
}

// Works from the cached boxes, so `delta` is counted from where the content stood at the last
// UpdateBounds. An axis that doesn't scroll gets no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) return offset;
    Vector2 low = _contentBounds.min + delta;
    Vector2 high = _contentBounds.max + delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !_horizontal : !_vertical) continue;
        // For a view from 0 to 100, content at 10 to 310 gives a low offset of -10 and moves back
        // by 10. Content at -250 to 50 passes the low test and gives a high offset of 50. The
        // small tolerance keeps rounding errors from counting as an overshoot.
        float lowOffset = At(_viewBounds.min, axis) - At(low, axis);
        float highOffset = At(_viewBounds.max, axis) - At(high, axis);
        // Content that starts right of (or above) the viewport's edge is pulled back first.
        if (lowOffset < -0.001f) {
            At(offset, axis) = lowOffset;
        } else if (highOffset > 0.001f) {
            At(offset, axis) = highOffset;
        }
    }
    return offset;
}

// Callers must have checked that there is content. An axis that is switched off keeps its current
// coordinate, whatever was asked for.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    Vector2 current = content->AnchoredPosition();
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    if (position == current) return;
    content->SetAnchoredPosition(position);
    // The boxes describe the old place until this runs, and later offsets would be measured from
    // there.
    UpdateBounds();
}

bool ScrollRect::ScreenToViewport(Vector2 screen, Vector2& local) const {
    RectTransform* view = Viewport();
    return view && view->ScreenPointToLocalPoint(screen, EventCamera(), local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != MouseButton::Left) return;
    // Touching a gliding list stops it.
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != MouseButton::Left || !_content) return;
    UpdateBounds();
    // A pointer that can't be mapped leaves the drag unstarted, and OnDrag then ignores the moves
    // that follow.
    if (!ScreenToViewport(data.position, _pointerStartLocal)) return;
    _contentStartPosition = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging || data.button != MouseButton::Left || !_content) return;
    Vector2 local;
    if (!ScreenToViewport(data.position, local)) return;
    UpdateBounds();
    // Measured from the start of the drag rather than added up per event, so the resistance
    // applied below doesn't build up from one event to the next.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    // Where the content would stand out of the viewport, it follows the
    // pointer ever more reluctantly (Elastic) or not at all (Clamped).
    Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    // This alone puts the content exactly at the edge, which is all Clamped needs. Elastic then
    // gives part of the overshoot back: 100 too far in a view of 200 is an offset of -100, and
    // subtracting about -43 leaves the content 43 past the edge.
    position += offset;
    if (_movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (At(offset, axis) != 0) {
                At(position, axis) -= RubberDelta(At(offset, axis), At(_viewBounds.Size(), axis));
            }
        }
    }
    SetContentAnchoredPosition(position);
}

// The velocity is left alone, since LateUpdate glides on with it from here.
void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != MouseButton::Left) return;
    _dragging = false;
}

void ScrollRect::OnEnable() {
    // Makes the first LateUpdate record the state without telling the listeners.
    _hasPrevData = false;
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (!content || !Viewport()) return;
    UpdateBounds();
    float deltaTime = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});

    if (!_dragging && deltaTime > 0 && (offset != Vector2{} || _velocity != Vector2{})) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Outside the edges the spring takes over from the glide on that axis, starting with
            // the glide's speed, so the motion turns back without a jolt.
            if (_movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(_velocity, axis);
                At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis),
                                                speed, _elasticity, deltaTime);
                // Ends the slow tail of the motion; the velocity would otherwise shrink for a long
                // time without reaching zero.
                if (std::fabs(speed) < 1) speed = 0;
                At(_velocity, axis) = speed;
            } else if (_inertia) {
                // Raising the rate to the elapsed time makes the slowdown independent of the frame
                // rate. At 0.135, a speed of 1000 falls to about 367 after half a second, however
                // many frames that took.
                At(_velocity, axis) *= std::pow(_decelerationRate, deltaTime);
                if (std::fabs(At(_velocity, axis)) < 1) At(_velocity, axis) = 0;
                At(position, axis) += At(_velocity, axis) * deltaTime;
            } else {
                At(_velocity, axis) = 0;
            }
        }
        if (_movementType == MovementType::Clamped) {
            // Measured again because the glide has just moved `position`; the offset from the top
            // of the method belongs to the place before it.
            offset = CalculateOffset(position - content->AnchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }

    if (_dragging && _inertia && deltaTime > 0) {
        // The glide after release keeps the speed of the last frames of the drag.
        Vector2 frameVelocity = (content->AnchoredPosition() - _prevPosition) / deltaTime;
        // Blends over several frames so that one uneven frame doesn't decide the glide. A 0.02 s
        // frame moves the velocity 20% of the way to the new one; from 0.1 s on it is replaced
        // outright.
        _velocity = Vector2::Lerp(_velocity, frameVelocity, std::min(1.0f, deltaTime * 10));
    }

    bool changed = _viewBounds != _prevViewBounds || _contentBounds != _prevContentBounds ||
                   content->AnchoredPosition() != _prevPosition;
    if (!_hasPrevData) {
        UpdatePrevData();
    } else if (changed) {
        // Recorded before the listeners run, so content moved by a listener still differs from the
        // record and is reported next frame.
        UpdatePrevData();
        _onValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    _prevPosition = _content ? _content->AnchoredPosition() : Vector2{};
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    _hasPrevData = true;
}

// View 0 to 100 and content -60 to 240 give 60 / 200 = 0.3. Content that fits has no hidden length
// to divide by, so it reports only 0 or 1, by the side it is displaced to. Overshooting content
// gives values outside 0 to 1.
float ScrollRect::NormalizedPositionOn(int axis) const {
    UpdateBounds();
    float contentSize = At(_contentBounds.Size(), axis);
    float viewSize = At(_viewBounds.Size(), axis);
    float contentMin = At(_contentBounds.min, axis);
    float viewMin = At(_viewBounds.min, axis);
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPositionOn(0, position.x);
    SetNormalizedPositionOn(1, position.y);
}

// The reverse of NormalizedPositionOn: with 200 hidden, 0.3 puts the content's low edge 60 below
// the view's. The value isn't clamped, and an axis switched off for scrolling can still be placed
// this way. Listeners hear of it from the next LateUpdate.
void ScrollRect::SetNormalizedPositionOn(int axis, float value) {
    RectTransform* content = _content.Get();
    if (!content || !Viewport()) return;
    UpdateBounds();
    float hiddenLength = At(_contentBounds.Size(), axis) - At(_viewBounds.Size(), axis);
    float contentMin = At(_viewBounds.min, axis) - value * hiddenLength;
    Vector2 anchored = content->AnchoredPosition();
    float wanted = At(anchored, axis) + contentMin - At(_contentBounds.min, axis);
    if (std::fabs(At(anchored, axis) - wanted) > 0.01f) {
        At(anchored, axis) = wanted;
        content->SetAnchoredPosition(anchored);
        // Stops a glide on this axis only, so it can't carry the content away from the place just
        // set.
        At(_velocity, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace Engine
