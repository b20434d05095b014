/*
 * Turns each change of the bound HelpHandModel into four observables, choosing the start node on
 * the way.
 */
#include "game/levels/HelpHandVM.h"

namespace Game::Levels {

HelpHandVM::HelpHandVM() {
    AddObservable("_originTransform", _originTransform);
    AddObservable("_destinationTransform", _destinationTransform);
    AddObservable("_prefabUnderHand", _prefabUnderHand);
    AddObservable("_itemsStatus", _itemsStatus, ItemsStatuses::None);
}

void HelpHandVM::OnModelChange() {
    const std::shared_ptr<HelpHandModel>& model = Model();
    Engine::Node* destination = model->DestinationTransform.Get();
    Engine::Node* origin = model->ItemModel ? model->ItemModel->Transform.Get() : nullptr;
    // With neither an item node nor a destination the origin stays null, and a HelpHandLoop
    // observing it keeps its hand hidden.
    if (!origin && destination) origin = destination->Parent();
    _originTransform->Set(Engine::Ref<Engine::Node>(origin));
    _destinationTransform->Set(model->DestinationTransform);
    _prefabUnderHand->Set(model->PrefabUnderHand);
    _itemsStatus->Set(model->ItemsStatus);
}

}  // namespace Game::Levels
