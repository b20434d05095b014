/*
 * Hands the touch folder's types to the engine, each through the call that fits its kind:
 * components, a service and a serializable record. It keeps no state of its own; the includes are
 * there because each template call needs the full type.
 */
#include "framework/touch/TouchTypes.h"

#include "engine/serialize/MethodTable.h"
#include "framework/touch/BackButtonBinder.h"
#include "framework/touch/BackButtonInputModule.h"
#include "framework/touch/BackButtonService.h"
#include "framework/touch/ButtonBinder.h"
#include "framework/touch/ExtendedStandaloneInputModule.h"
#include "framework/touch/HapticFeedbackStatesBinder.h"
#include "framework/touch/SliderBinder.h"
#include "framework/touch/SpriteRendererTouchAlphaCheck.h"
#include "framework/touch/TouchAnywhereBinder.h"
#include "framework/touch/TouchManager.h"
#include "framework/touch/TouchManagerDoubleClickBinder.h"
#include "framework/touch/TouchManagerDownBinder.h"
#include "framework/touch/TouchManagerHoldBinder.h"
#include "framework/touch/TouchManagerMoveBinder.h"
#include "framework/touch/TouchManagerUpBinder.h"
#include "framework/touch/TransparentRaycastCheck.h"

namespace Framework::Touch {

// The list is kept by hand: a new component is not picked up by this function until it has its own
// line here and its header is included above.
void RegisterTouchTypes() {
    Engine::RegisterComponent<TouchManager>();
    Engine::RegisterComponent<TouchManagerDownBinder>();
    Engine::RegisterComponent<TouchManagerUpBinder>();
    Engine::RegisterComponent<TouchManagerDoubleClickBinder>();
    Engine::RegisterComponent<TouchManagerHoldBinder>();
    Engine::RegisterComponent<TouchManagerMoveBinder>();
    Engine::RegisterComponent<TouchAnywhereBinder>();
    // The service goes straight to the type registry, not through the component call used for its
    // neighbours.
    Engine::TypeRegistry::Register<BackButtonService>();
    Engine::RegisterComponent<BackButtonBinder>();
    Engine::RegisterComponent<BackButtonInputModule>();
    Engine::RegisterComponent<ExtendedStandaloneInputModule>();
    Engine::RegisterComponent<TransparentRaycastCheck>();
    Engine::RegisterComponent<SpriteRendererTouchAlphaCheck>();
    Engine::RegisterComponent<ButtonBinder>();
    Engine::RegisterComponent<SliderBinder>();
    // The binder's settings are a type apart from the binder, so they take a registration of their
    // own.
    Engine::RegisterSerializable<HapticFeedbackStatesBinderProperties>();
    Engine::RegisterComponent<HapticFeedbackStatesBinder>();
}

}  // namespace Framework::Touch
