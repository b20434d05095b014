#include "game/worlds/WorldVM.h"

namespace Game::Worlds {

WorldVM::WorldVM() {
    AddObservable("_id", _id);
    AddObservable("_completed", _completed);
    AddObservable("_levels", _levels);
}

void WorldVM::OnModelChange() {
    const std::shared_ptr<WorldModel>& world = Model();
    _id->Set(world->Id);
    _completed->Set(world->Completed);
    // The catalogue's own list: its identity stays, so the level buttons are
    // not rebuilt on every change of the world.
    _levels->Set(world->Levels);
}

}  // namespace Game::Worlds
