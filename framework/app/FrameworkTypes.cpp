/*
 * Runs the registrations of the framework's modules from one function in a fixed sequence,
 * beginning with the mvvm types. Settings, CustomServices, Main and the state ruler behaviour are
 * registered here directly, while the other modules bring a function of their own.
 */
#include "framework/app/FrameworkTypes.h"

#include "engine/serialize/MethodTable.h"
#include "framework/analytics/AnalyticsTypes.h"
#include "framework/app/Main.h"
#include "framework/assets/AssetTypes.h"
#include "framework/audio/AudioTypes.h"
#include "framework/binders/BindersTypes.h"
#include "framework/core/Settings.h"
#include "framework/devtools/DevtoolsTypes.h"
#include "framework/display/DisplayTypes.h"
#include "framework/mvvm/MvvmTypes.h"
#include "framework/mvvm/StateRulerBehaviour.h"
#include "framework/text/TextTypes.h"
#include "framework/touch/TouchTypes.h"
#include "framework/tweens/TweensTypes.h"
#include "framework/utils/UtilsTypes.h"

namespace Framework {

void RegisterFrameworkTypes() {
    Mvvm::RegisterMvvmTypes();
    Engine::RegisterSerializable<Settings>();
    // CustomServices is abstract because Init is pure virtual, so no plain instance of it can be
    // made; it goes straight to the type registry instead of through RegisterComponent like Main.
    Engine::TypeRegistry::Register<CustomServices>();
    Engine::RegisterComponent<Main>();
    Engine::RegisterComponent<StateRulerBehaviour>();
    Binders::RegisterBindersTypes();
    Analytics::RegisterAnalyticsTypes();
    Assets::RegisterAssetTypes();
    Audio::RegisterAudioTypes();
    Tweens::RegisterTweensTypes();
    Devtools::RegisterDevtoolsTypes();
    Display::RegisterDisplayTypes();
    Utils::RegisterUtilsTypes();
    Text::RegisterTextTypes();
    Touch::RegisterTouchTypes();
}

}  // namespace Framework
