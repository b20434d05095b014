/*
 * Registers the custom services component itself, then calls the worlds, navigation and levels
 * registrations in turn, so one call covers them all.
 */
#include "game/services/GameTypes.h"

#include "engine/serialize/MethodTable.h"
#include "game/levels/LevelsTypes.h"
#include "game/navigation/NavigationTypes.h"
#include "game/services/GameCustomServices.h"
#include "game/worlds/WorldsTypes.h"

namespace Game {

void RegisterGameTypes() {
    Engine::RegisterComponent<Services::GameCustomServices>();
    Worlds::RegisterWorldsTypes();
    Navigation::RegisterNavigationTypes();
    Levels::RegisterLevelsTypes();
}

}  // namespace Game
