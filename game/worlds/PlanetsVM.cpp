/*
 * Hands the model's own world list to "_worlds", without copying its items.
 */
#include "game/worlds/PlanetsVM.h"

namespace Game::Worlds {

void PlanetsVM::OnModelChange() {
    if (auto* worlds = SetList<std::shared_ptr<WorldModel>>("_worlds")) worlds->Set(Model()->Worlds);
}

}  // namespace Game::Worlds
