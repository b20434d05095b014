#pragma once
// One authored step of tween data: a duration, a delay, an equation (and a curve for
// Custom) and the targets animated together in that step. A `Tweener` plays a list of
// them in order; a `TweenerSO` data asset shares one list between many tweeners.
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/ActionObserver.h"
#include "framework/mvvm/Observer.h"
#include "framework/tweens/EquationEnum.h"
#include "framework/tweens/TweenTypeValue.h"

namespace Framework::Tweens {

struct TweenerSequence {
    ENGINE_RECORD(TweenerSequence, void)
    static void DescribeFields(Engine::Fields<TweenerSequence>& fields);

    std::string name;
    EquationEnum equation = EquationEnum::Linear;
    Engine::AnimationCurve curve;
    float duration = 0;
    bool useDurationObserver = false;
    mutable Mvvm::Observer durationObserver;
    float delay = 0;
    bool useDelayObserver = false;
    mutable Mvvm::Observer delayObserver;
    std::vector<TweenTypeValue> tweenTypeValues;
    // Invoked when this step completes or is interrupted.
    mutable Mvvm::ActionObserver onCompleteAction;

    // The duration and delay this step runs with: the observer's value when asked
    // for and bound, else the literal field.
    float GetDuration() const;
    float GetDelay() const;
};

}  // namespace Framework::Tweens
