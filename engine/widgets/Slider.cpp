/*
 * Keeps one value inside a range and shows it by anchoring the fill and the handle at its share of
 * that range. Pointer presses and drags are turned into a share along the track, which becomes a
 * value and goes through Set, as the value setters do. Set limits the value, stores it, redraws
 * and then notifies. Changes to the range, direction or rectangles redraw as well, because they
 * alter the picture even when the value stays the same.
 */
#include "engine/widgets/Slider.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Slider::DescribeFields(Fields<Slider>& fields) {
    fields.Add<&Slider::_fillRect>("_fillRect")
        .Add<&Slider::_handleRect>("_handleRect")
        .Add<&Slider::_direction>("_direction")
        .Add<&Slider::_minValue>("_minValue")
        .Add<&Slider::_maxValue>("_maxValue")
        .Add<&Slider::_wholeNumbers>("_wholeNumbers")
        .Add<&Slider::_value>("_value")
        .Add<&Slider::_interactable>("_interactable");
}

// The limits are sorted first, so a minimum above the maximum still works, as a range that runs
// backwards. Halves round away from zero: 2.5 becomes 3.
float Slider::ClampValue(float value) const {
    float low = std::fmin(_minValue, _maxValue);
    float high = std::fmax(_minValue, _maxValue);
    value = Mathf::Clamp(value, low, high);
    if (_wholeNumbers) value = std::round(value);
    return value;
}

void Slider::Set(float value, bool notify) {
    value = ClampValue(value);
    // Compared after clamping, so asking for 5 on a slider already at its maximum of 1 does
    // nothing. The event comes last, when listeners can read the new value and the rectangles are
    // already placed.
    if (value == _value) return;
    _value = value;
    UpdateVisuals();
    if (notify) _onValueChanged.Invoke(_value);
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    // An empty range has no share to compute and would mean dividing by zero.
    if (Mathf::Approximately(_minValue, _maxValue)) return 0;
    return Mathf::InverseLerp(_minValue, _maxValue, _value);
}

// Shares beyond the ends are cut first: in a range of 10 to 30, 0.25 gives 15 and 1.4 gives 30.
// Whole-number rounding and the event follow in Set.
void Slider::SetNormalizedValue(float normalized) {
    SetValue(Mathf::LerpUnclamped(_minValue, _maxValue, Mathf::Clamp01(normalized)));
}

void Slider::SetMinValue(float value) {
    if (value == _minValue) return;
    _minValue = value;
    // Brings the value into the new range, telling the listeners if it had to move.
    Set(_value, true);
    // Set returns early when the value still fits, but its share has changed: 5 in 0 to 10 sits at
    // a half, in 4 to 10 at a sixth.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (value == _maxValue) return;
    _maxValue = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == _wholeNumbers) return;
    _wholeNumbers = whole;
    Set(_value, true);
}

void Slider::SetDirection(SliderDirection direction) {
    if (direction == _direction) return;
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

// Without a node there are no groups to ask, and its own flag decides.
bool Slider::IsInteractable() const {
    return _interactable && (!GetNode() || CanvasGroup::StateOf(*GetNode()).interactable);
}

int Slider::Axis() const {
    return _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft ? 0 : 1;
}

// True where the value grows towards the lower coordinates, so shares have to be mirrored.
bool Slider::Reversed() const {
    return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
}

void Slider::OnEnable() {
    // Brings a stored value into range without an event, since Set isn't used here.
    _value = ClampValue(_value);
    UpdateVisuals();
}

// Across the axis both rectangles span their parent from 0 to 1. At a share of 0.25, LeftToRight
// anchors the fill from 0 to 0.25; RightToLeft mirrors it to 0.75 and anchors from there to 1. The
// handle's two anchors meet at that same point.
void Slider::UpdateVisuals() {
    float normalized = NormalizedValue();
    float along = Reversed() ? 1 - normalized : normalized;
    int axis = Axis();
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 low{0, 0};
        Vector2 high{1, 1};
        float& lowAxis = axis == 0 ? low.x : low.y;
        float& highAxis = axis == 0 ? high.x : high.y;
        if (Reversed()) {
            lowAxis = along;
        } else {
            highAxis = along;
        }
        fill->SetAnchorMin(low);
        fill->SetAnchorMax(high);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 low{0, 0};
        Vector2 high{1, 1};
        (axis == 0 ? low.x : low.y) = along;
        (axis == 0 ? high.x : high.y) = along;
        handle->SetAnchorMin(low);
        handle->SetAnchorMax(high);
    }
}

// Anchors are shares of the parent, so measuring the pointer in that same parent brings the handle
// to where the pointer is.
RectTransform* Slider::TrackRect() const {
    if (RectTransform* handle = _handleRect.Get()) {
        if (RectTransform* parent = handle->ParentRect()) return parent;
    }
    if (RectTransform* fill = _fillRect.Get()) {
        if (RectTransform* parent = fill->ParentRect()) return parent;
    }
    return GetComponent<RectTransform>();
}

void Slider::FollowPointer(const PointerEventData& data) {
    RectTransform* track = TrackRect();
    if (!track) return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    Vector2 local;
    if (!track->ScreenPointToLocalPoint(data.position, canvas ? canvas->EventCamera() : nullptr, local))
        return;
    Rect rect = track->GetRect();
    // The track's local origin need not be its corner, so the share is taken between its edges:
    // from -100 to 100, a pointer at 50 gives 0.75, or 0.25 when reversed.
    float along = Axis() == 0 ? Mathf::InverseLerp(rect.x, rect.x + rect.width, local.x)
                              : Mathf::InverseLerp(rect.y, rect.y + rect.height, local.y);
    SetNormalizedValue(Reversed() ? 1 - along : along);
}

// A press alone moves the value there at once; no drag has to follow.
void Slider::OnPointerDown(PointerEventData& data) {
    if (data.button != MouseButton::Left || !IsInteractable()) return;
    FollowPointer(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // The handle follows the pointer from the first pixel.
    data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
    // Checked again on each move, so turning the slider off during a drag stops it from following.
    if (data.button != MouseButton::Left || !IsInteractable()) return;
    FollowPointer(data);
}

}  // namespace Engine
