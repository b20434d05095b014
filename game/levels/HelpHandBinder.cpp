/*
 * Three observer callbacks each write one field of a single HelpHandModel and then raise its
 * change, so a listener sees every input together with the last values of the others. Start
 * connects them before it publishes the model, and OnDestroy disposes of all three observers.
 */
#include "game/levels/HelpHandBinder.h"

#include "engine/core/Delegate.h"

namespace Game::Levels {

void HelpHandBinder::Start() {
    _helpHand->PrefabUnderHand = _prefabUnderHand;
    Connections() += _item.Connect<std::shared_ptr<DragAndDropItemModel>>(
        Engine::Delegate<void(const std::shared_ptr<DragAndDropItemModel>&)>::Bind<&HelpHandBinder::OnItem>(
            this));
    Connections() += _container.Connect<Engine::Ref<Engine::Node>>(
        Engine::Delegate<void(const Engine::Ref<Engine::Node>&)>::Bind<&HelpHandBinder::OnContainer>(this));
    // The status is optional: left unbound, the model keeps its default, ItemsStatuses::None.
    if (_itemsStatus.IsSet()) {
        Connections() += _itemsStatus.Connect<ItemsStatuses>(
            Engine::Delegate<void(const ItemsStatuses&)>::Bind<&HelpHandBinder::OnItemsStatus>(this));
    }
    _model->Set(_helpHand);
}

void HelpHandBinder::OnDestroy() {
    _item.Dispose();
    _container.Dispose();
    _itemsStatus.Dispose();
}

void HelpHandBinder::OnItem(const std::shared_ptr<DragAndDropItemModel>& item) {
    _helpHand->ItemModel = item;
    _helpHand->RaiseChange();
}

void HelpHandBinder::OnContainer(const Engine::Ref<Engine::Node>& container) {
    _helpHand->DestinationTransform = container;
    _helpHand->RaiseChange();
}

void HelpHandBinder::OnItemsStatus(const ItemsStatuses& status) {
    _helpHand->ItemsStatus = status;
    _helpHand->RaiseChange();
}

}  // namespace Game::Levels
