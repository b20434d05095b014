#pragma once
// Drives authored tween types from an observed percentage instead of a clock: when
// it starts it configures its tween types on its node (begin values are taken then)
// and from then on every new value p of the observed float applies them at p (or at
// 1 − p when inverted) through the equation and curve. A progress bar filled by a
// timer, a panel that follows a slider:
//   _percent → TimeToPercentStatesBinder "_percent";  _tweenTypeValues: "Image/Fill" 1
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "framework/mvvm/Observer.h"
#include "framework/tweens/EquationEnum.h"
#include "framework/tweens/TweenTypeValue.h"
#include "framework/tweens/Tweener.h"

namespace Framework::Tweens {

class TweenPercentBinder : public Tweener {
    ENGINE_TYPE(TweenPercentBinder, Tweener)

public:
    static void DescribeFields(Engine::Fields<TweenPercentBinder>& fields);

    Mvvm::Observer _percent;
    bool _invert = false;
    EquationEnum _equation = EquationEnum::Linear;
    // Used with the Custom equation; a curve without keys is none.
    Engine::AnimationCurve _curve;
    // Without any, the binder does not listen.
    std::vector<TweenTypeValue> _tweenTypeValues;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPercent(const float& percent);
};

}  // namespace Framework::Tweens
