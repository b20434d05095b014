/*
 * Makes BoundsOverride known to the engine as a component, so content can attach it to nodes.
 */
#include "framework/utils/UtilsTypes.h"

#include "engine/serialize/MethodTable.h"
#include "framework/utils/BoundsOverride.h"

namespace Framework::Utils {

void RegisterUtilsTypes() {
    Engine::RegisterComponent<BoundsOverride>();
}

}  // namespace Framework::Utils
