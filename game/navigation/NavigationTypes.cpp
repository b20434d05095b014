/*
 * Ties three component classes to the engine's type registry, so it has to run before content that
 * names them is loaded.
 */
#include "game/navigation/NavigationTypes.h"

#include "engine/serialize/MethodTable.h"
#include "game/navigation/LevelVM.h"
#include "game/navigation/NavigationVM.h"
#include "game/navigation/WorldLoader.h"

namespace Game::Navigation {

void RegisterNavigationTypes() {
    Engine::RegisterComponent<NavigationVM>();
    Engine::RegisterComponent<LevelVM>();
    Engine::RegisterComponent<WorldLoader>();
}

}  // namespace Game::Navigation
