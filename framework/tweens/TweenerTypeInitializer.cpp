#include "framework/tweens/TweenerTypeInitializer.h"

namespace Framework::Tweens {
namespace {

bool registered = false;

// Each operation family adds its names here, in this order: miscellaneous,
// interface rectangle, scene node. No family is built into this module yet.
void RegisterTweenTypes() {}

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
