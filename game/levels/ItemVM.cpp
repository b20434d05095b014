/*
 * Copies the bound model's id and status into two observables each time the model reports a
 * change.
 */
#include "game/levels/ItemVM.h"

namespace Game::Levels {

ItemVM::ItemVM() {
    AddObservable("_id", _id, -1);
    AddObservable("_status", _status, ItemModel::Statuses::Idle);
}

void ItemVM::OnModelChange() {
    const std::shared_ptr<ItemModel>& item = Model();
    _id->Set(item->Id);
    _status->Set(item->Status);
}

}  // namespace Game::Levels
