#pragma once
// A value between a minimum and a maximum chosen by pressing or dragging along
// a track. The fill rectangle grows from the start edge up to the value and the
// handle sits at it (both are placed through their anchors inside their parents):
//   slider->SetValue(0.5f);
//   slider->OnValueChanged().Add([](float value) { ... });
#include "engine/core/Event.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"

namespace Engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component,
               public IPointerDownHandler,
               public IInitializePotentialDragHandler,
               public IDragHandler {
    ENGINE_TYPE(Slider, Component, IPointerDownHandler, IInitializePotentialDragHandler, IDragHandler)

public:
    static void DescribeFields(Fields<Slider>& fields);

    float Value() const { return _value; }
    // Clamps (and rounds, with whole numbers) the value; tells the listeners when it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a share of the range, 0 … 1.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    float MinValue() const { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection direction);
    // Its own flag and those of the groups above it.
    bool IsInteractable() const;
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    RectTransform* FillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    Event<float>& OnValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    float ClampValue(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    // The rectangle the pointer moves along: the handle's parent, else the fill's, else the slider's.
    RectTransform* TrackRect() const;
    void FollowPointer(const PointerEventData& data);
    int Axis() const;
    bool Reversed() const;

    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    SliderDirection _direction = SliderDirection::LeftToRight;
    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    bool _interactable = true;
    Event<float> _onValueChanged;
};

}  // namespace Engine

ENGINE_ENUM(Engine::SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)
