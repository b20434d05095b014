/*
 * Registers the item's observables and, on a model change, copies the model's fields into them.
 * The done flag is worked out from the model's status at that moment, not stored in the model.
 */
#include "game/levels/DragAndDropItemVM.h"

namespace Game::Levels {

DragAndDropItemVM::DragAndDropItemVM() {
    AddObservable("_id", _id, 0);
    AddObservable("_containerId", _containerId, 0);
    AddObservable("_done", _done, false);
    AddObservable("_transform", _transform);
    AddObservable("_containerTransform", _containerTransform);
}

void DragAndDropItemVM::OnModelChange() {
    const std::shared_ptr<DragAndDropItemModel>& item = Model();
    _id->Set(item->Id);
    _containerId->Set(item->ContainerId);
    _done->Set(item->Done());
    _transform->Set(item->Transform);
    _containerTransform->Set(item->ContainerTransform);
}

}  // namespace Game::Levels
