/*
 * Registers the display module's components and serializable records with the engine in one call.
 * Components go through RegisterComponent, while plain records and data assets go through
 * RegisterSerializable. The headers above are needed because each registration names its type as a
 * template argument, so a new type needs both its include and a line in the function.
 */
#include "framework/display/DisplayTypes.h"

#include "engine/serialize/MethodTable.h"
#include "framework/display/ColorBinder.h"
#include "framework/display/ColorMultiplier.h"
#include "framework/display/ColorMultiplierParticleSystem.h"
#include "framework/display/ColorMultiplierStatesBinder.h"
#include "framework/display/ColorScriptableObject.h"
#include "framework/display/GameObjectsDistanceCheck.h"
#include "framework/display/GuidedChildrenTransform.h"
#include "framework/display/ImagePercentGradient.h"
#include "framework/display/RectTransformLayout.h"
#include "framework/display/RectTransformLayoutIgnore.h"
#include "framework/display/RectTransformMatchSize.h"
#include "framework/display/RectTransformScreenResize.h"
#include "framework/display/RectTransformSizeBinder.h"
#include "framework/display/RectTransformStatesBinder.h"
#include "framework/display/RectTransformsOverlapCheck.h"
#include "framework/display/RoundedCornersImage.h"
#include "framework/display/SafeAreaExtender.h"
#include "framework/display/ScreenSizeHelperVM.h"
#include "framework/display/ScrollRectPageSnap.h"
#include "framework/display/SplashScreenResize.h"
#include "framework/display/UIGradient.h"

namespace Framework::Display {

void RegisterDisplayTypes() {
    Engine::RegisterComponent<ScreenSizeHelperVM>();
    Engine::RegisterComponent<RectTransformScreenResize>();
    Engine::RegisterComponent<SafeAreaExtender>();
    Engine::RegisterComponent<SplashScreenResize>();
    Engine::RegisterComponent<RoundedCornersImage>();
    Engine::RegisterComponent<UIGradient>();
    Engine::RegisterComponent<ColorMultiplier>();
    // Registered in its own right although it derives from ColorMultiplier: each call covers just
    // the type it names.
    Engine::RegisterComponent<ColorMultiplierParticleSystem>();
    // The properties record is a separate type from the binder that uses it, so it has its own
    // entry beside the binder's; RectTransformStatesBinder below follows the same pattern.
    Engine::RegisterSerializable<ColorMultiplierStatesBinderProperties>();
    Engine::RegisterComponent<ColorMultiplierStatesBinder>();
    Engine::RegisterComponent<ColorBinder>();
    // A data asset and not a component of a node, hence the serializable registration.
    Engine::RegisterSerializable<ColorScriptableObject>();
    Engine::RegisterComponent<ImagePercentGradient>();
    Engine::RegisterComponent<RectTransformMatchSize>();
    Engine::RegisterComponent<RectTransformSizeBinder>();
    Engine::RegisterSerializable<RectTransformStatesBinderProperties>();
    Engine::RegisterComponent<RectTransformStatesBinder>();
    Engine::RegisterComponent<GuidedChildrenTransform>();
    Engine::RegisterComponent<RectTransformsOverlapCheck>();
    Engine::RegisterComponent<GameObjectsDistanceCheck>();
    Engine::RegisterComponent<RectTransformLayout>();
    Engine::RegisterComponent<RectTransformLayoutIgnore>();
    Engine::RegisterComponent<ScrollRectPageSnap>();
}

}  // namespace Framework::Display
