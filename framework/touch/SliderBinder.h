#pragma once
// Binds a slider control to an observed float both ways: the observed value
// moves the slider, and a slider move writes the value back (with
// `_writeBackToObservable`) and calls `_onChangeAction` with it, when bound.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "engine/widgets/Slider.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Touch {

class SliderBinder : public Engine::Component {
    ENGINE_TYPE(SliderBinder, Engine::Component)

public:
    static void DescribeFields(Engine::Fields<SliderBinder>& fields);

    Mvvm::Observer _value;
    bool _writeBackToObservable = true;
    Mvvm::Observer _onChangeAction;
    Engine::Ref<Engine::Slider> _slider;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnValue(const float& value);
    void OnSliderValueChanged(float value);
};

}  // namespace Framework::Touch
