/*
 * Makes the tween types known to the engine in one call. Records and the data asset go through
 * RegisterSerializable, while types that sit on nodes go through RegisterComponent.
 */
#include "framework/tweens/TweensTypes.h"

#include "engine/serialize/MethodTable.h"
#include "framework/mvvm/MvvmTypes.h"
#include "framework/tweens/SetParentScrollerToThisPosition.h"
#include "framework/tweens/TimeToPercentStatesBinder.h"
#include "framework/tweens/TweenPercentBinder.h"
#include "framework/tweens/TweenTypeValue.h"
#include "framework/tweens/Tweener.h"
#include "framework/tweens/TweenerSO.h"
#include "framework/tweens/TweenerSequence.h"
#include "framework/tweens/TweeningNumber.h"

namespace Framework::Tweens {

void RegisterTweensTypes() {
    // Records are listed ahead of the types that hold them: TweenTypeValue is a field of
    // TweenerSequence, whose lists TweenerSO shares.
    Engine::RegisterSerializable<TweenTypeValue>();
    Engine::RegisterSerializable<TweenerSequence>();
    Engine::RegisterSerializable<TweenerProperties>();
    Engine::RegisterSerializable<TweenerSO>();
    Engine::RegisterComponent<Tweener>();
    Engine::RegisterComponent<TweeningNumber>();
    Engine::RegisterComponent<TweenPercentBinder>();
    Engine::RegisterSerializable<TimeToPercentProperties>();
    Engine::RegisterComponent<TimeToPercentStatesBinder>();
    Engine::RegisterComponent<SetParentScrollerToThisPosition>();
}

}  // namespace Framework::Tweens
