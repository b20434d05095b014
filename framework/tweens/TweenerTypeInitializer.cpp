#include "framework/tweens/TweenerTypeInitializer.h"

#include "framework/tweens/TweenerExtensionMisc.h"
#include "framework/tweens/TweenerExtensionRectTransform.h"
#include "framework/tweens/TweenerExtensionTransform.h"

namespace Framework::Tweens {
namespace {

bool registered = false;

// Each operation family adds its names, in this order: miscellaneous, interface
// rectangle, scene node.
void RegisterTweenTypes() {
    TweenerExtensionMisc::RegisterTweenTypes();
    TweenerExtensionRectTransform::RegisterTweenTypes();
    TweenerExtensionTransform::RegisterTweenTypes();
}

}  // namespace

void TweenerTypeInitializer::EnsureRegistered() {
    if (registered) return;
    registered = true;
    RegisterTweenTypes();
}

bool TweenerTypeInitializer::IsRegistered() {
    return registered;
}

}  // namespace Framework::Tweens
