/*
 * Makes the worlds components known to the engine by type. A new component of this folder needs
 * its own line here; the planets service and the models are not components.
 */
#include "game/worlds/WorldsTypes.h"

#include "engine/serialize/MethodTable.h"
#include "game/worlds/CloudMover.h"
#include "game/worlds/PlanetSpinnerPercentBinder.h"
#include "game/worlds/PlanetsVM.h"
#include "game/worlds/ScrollRectPageSnapSave.h"
#include "game/worlds/WorldVM.h"

namespace Game::Worlds {

void RegisterWorldsTypes() {
    Engine::RegisterComponent<PlanetsVM>();
    Engine::RegisterComponent<WorldVM>();
    Engine::RegisterComponent<PlanetSpinnerPercentBinder>();
    Engine::RegisterComponent<CloudMover>();
    Engine::RegisterComponent<ScrollRectPageSnapSave>();
}

}  // namespace Game::Worlds
