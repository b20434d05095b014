/*
 * Start joins the slider and the observed value in both directions: OnValue carries the value to
 * the slider, and OnSliderValueChanged carries a slider change to the value and then to the
 * action. Both observers are disposed with the component.
 */
#include "framework/touch/SliderBinder.h"

#include "engine/core/Variant.h"
#include "framework/mvvm/ObservableAction.h"

namespace Framework::Touch {

void SliderBinder::DescribeFields(Engine::Fields<SliderBinder>& fields) {
    fields.Add<&SliderBinder::_value>("_value")
        .Add<&SliderBinder::_writeBackToObservable>("_writeBackToObservable")
        .Add<&SliderBinder::_onChangeAction>("_onChangeAction")
        .Add<&SliderBinder::_slider>("_slider");
}

void SliderBinder::Start() {
    if (!_slider) _slider = GetComponent<Engine::Slider>();
    Engine::Slider* slider = _slider.Get();
    // Both ends are required: if the slider or `_value` is missing nothing is connected, so slider
    // moves do not reach `_onChangeAction` either.
    if (!slider || !_value.IsSet()) return;
    Connections() += slider->OnValueChanged().Connect(
        Engine::Delegate<void(float)>::Bind<&SliderBinder::OnSliderValueChanged>(this));
    Connections() +=
        _value.Connect<float>(Engine::Delegate<void(const float&)>::Bind<&SliderBinder::OnValue>(this));
}

void SliderBinder::OnDestroy() {
    _value.Dispose();
    _onChangeAction.Dispose();
}

void SliderBinder::OnValue(const float& value) {
    if (Engine::Slider* slider = _slider.Get()) slider->SetValue(value);
}

void SliderBinder::OnSliderValueChanged(float value) {
    // An equal value is not written back, so a change raised by OnValue's own SetValue does not
    // bounce between the two sides.
    if (_writeBackToObservable && _value.GetValue<float>() != value) {
        if (Mvvm::IObservable* observable = _value.Observable())
            observable->SetValueObject(Engine::Variant(value));
    }
    if (!_onChangeAction.IsSet()) return;
    // The parameter has to be in place before Invoke; an action of another type is invoked without
    // one.
    if (auto* action = dynamic_cast<Mvvm::IObservableAction*>(_onChangeAction.Observable())) {
        action->SetParamValue(Engine::Variant(value));
    }
    _onChangeAction.Invoke();
}

}  // namespace Framework::Touch
