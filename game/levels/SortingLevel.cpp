/*
 * Runs each phase as a loop: NextPhase builds the items and picks the first current one, the near
 * and overlap checks mark items done and fire "_itemDone", and CheckIfFinished gives the next item
 * its turn or closes the phase. No method here calls CheckIfFinished, so content has to call it
 * for the level to move on. Progress is published through observables, while `_itemsPicked` counts
 * turns and `_disabledContainers` holds the containers already taken. Items match containers by
 * id, but the current item and the disabled containers are recognised by address.
 */
#include "game/levels/SortingLevel.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Delegate.h"
#include "engine/ui/RectTransform.h"
#include "framework/display/RectTransformExtension.h"
#include "framework/utils/ListExtensions.h"
#include "framework/utils/TransformExtension.h"
#include "game/levels/CustomItemCreator.h"
#include "game/levels/LevelScene.h"

namespace Game::Levels {

namespace {
using Framework::Utils::ListExtensions;

SortingLevel::Item NewItem(const ItemIdContainer& entry) {
    auto item = std::make_shared<DragAndDropItemModel>();
    item->Id = entry.Id;
    item->ContainerId = entry.ContainerId;
    return item;
}

// A null node or one without a rectangle counts as not overlapping, so callers can pass unset
// references.
bool Overlap(const Engine::Node* a, const Engine::Node* b) {
    const auto* first = a ? a->GetComponent<Engine::RectTransform>() : nullptr;
    const auto* second = b ? b->GetComponent<Engine::RectTransform>() : nullptr;
    return first && second && Framework::Display::RectTransformExtension::Overlaps(*first, *second);
}
}  // namespace

void SortingLevel::DescribeFields(Engine::Fields<SortingLevel>& fields) {
    fields.Add<&SortingLevel::_containers>("_containers")
        .Add<&SortingLevel::_allItemsIds>("_allItemsIds")
        .Add<&SortingLevel::_shuffle>("_shuffle")
        .Add<&SortingLevel::_randomItem>("_randomItem")
        .Add<&SortingLevel::_currentItemOnly>("_currentItemOnly")
        .Add<&SortingLevel::_disableContainerOnDrop>("_disableContainerOnDrop")
        .Add<&SortingLevel::_multiPhases>("_multiPhases")
        .Add<&SortingLevel::_itemsPerPhase>("_itemsPerPhase");
}

void SortingLevel::DescribeMethods(Engine::Methods<SortingLevel>& methods) {
    methods.Add<&SortingLevel::NextPhase>("NextPhase")
        .Add<&SortingLevel::CheckIfFinished>("CheckIfFinished")
        .Add<&SortingLevel::ClearDisabledContainers>("ClearDisabledContainers");
}

SortingLevel::SortingLevel() {
    AddObservable("_items", _items);
    AddObservable("_checkIfOverlapsContainer", _checkIfOverlapsContainer);
    AddObservable("_checkIfNearContainer", _checkIfNearContainer);
    AddObservable("_itemDone", _itemDone);
    AddObservable("_itemFail", _itemFail);
    AddObservable("_currentItemId", _currentItemId, 0);
    AddObservable("_lastItemDoneId", _lastItemDoneId, -1);
    AddObservable("_currentItemDone", _currentItemDone, false);
    AddObservable("_currentItem", _currentItem);
    AddObservable("_currentContainerId", _currentContainerId, 0);
    AddObservable("_lastContainerDoneId", _lastContainerDoneId, -1);
    AddObservable("_lastContainerDoneArrayIndex", _lastContainerDoneArrayIndex, -1);
    AddObservable("_currentPhase", _currentPhase, -1);
    AddObservable("_currentContainer", _currentContainer);
    AddObservable("_itemsStatus", _itemsStatus, ItemsStatuses::None);
    AddObservable("_checkIfFinished", _checkIfFinished);
    AddObservable("_nextPhase", _nextPhase);
    // AddObservable has to come first, as it fills the pointers used from here on.
    _checkIfOverlapsContainer->Set(
        Engine::Delegate<void(const Item&)>::Bind<&SortingLevel::CheckIfOverlapsContainer>(this));
    _checkIfNearContainer->Set(
        Engine::Delegate<void(const Item&)>::Bind<&SortingLevel::CheckIfNearContainer>(this));
    _checkIfFinished->Set(Engine::Delegate<void()>::Bind<&SortingLevel::CheckIfFinished>(this));
    _nextPhase->Set(Engine::Delegate<void()>::Bind<&SortingLevel::NextPhase>(this));
}

void SortingLevel::Start() {
    NextPhase();
}

void SortingLevel::NextPhase() {
    // The call can still arrive through the "_nextPhase" delegate after OnDestroy, and is then
    // ignored.
    if (_destroyed) return;
    _itemsPicked = 0;
    // The number starts at -1, so the first phase is 0. It must advance before the items are made,
    // because WordsSorting::CreateItems reads CurrentPhase() to choose its words.
    _currentPhase->Set(_currentPhase->Value() + 1);
    _itemsStatus->Set(ItemsStatuses::CreatingNew);
    std::vector<Item> items = MakePhaseItems();
    // On this path "_items" keeps the previous phase's list and the status stays CreatingNew.
    if (items.empty()) {
        FinishLevel();
        return;
    }
    if (_shuffle) ListExtensions::Shuffle(items);
    _items->Set(std::make_shared<ItemList>(std::move(items)));
    // The list must be set before this call, which searches "_items"; observers hear
    // NewItemsCreated only once a current item has been looked for.
    PickNewCurrentItem();
    _itemsStatus->Set(ItemsStatuses::NewItemsCreated);
}

std::vector<SortingLevel::Item> SortingLevel::MakePhaseItems() {
    if (auto* creator = GetComponent<CustomItemCreator>()) return creator->CreateItems();
    std::vector<Item> items;
    // A negative `_itemsPerPhase` turns the pool off even in a multi-phase level, and each phase
    // then builds its items from the containers. Zero gives an empty phase, which ends the level.
    if (_multiPhases && _itemsPerPhase >= 0) {
        // The pool is filled and shuffled once and then only shrinks, so no entry is dealt twice.
        // Five entries at two per phase give 2, 2 and 1 items, and the fourth phase comes out
        // empty.
        if (!_usableItemsIds) {
            _usableItemsIds = _allItemsIds;
            if (_shuffle) ListExtensions::Shuffle(*_usableItemsIds);
        }
        std::vector<ItemIdContainer>& pool = *_usableItemsIds;
        const auto count = std::min(pool.size(), static_cast<size_t>(_itemsPerPhase));
        for (size_t i = 0; i < count; ++i) items.push_back(NewItem(pool[i]));
        pool.erase(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(count));
        return items;
    }
    std::set<int32_t> seen;
    for (const TransformId& container : _containers) {
        // Containers sharing an id would otherwise each add the same items again. Entries whose
        // ContainerId matches no container yield no item.
        if (!seen.insert(container.Id).second) continue;
        std::vector<Item> ofContainer = GenerateItemsOfContainer(container.Id);
        items.insert(items.end(), ofContainer.begin(), ofContainer.end());
    }
    return items;
}

std::vector<SortingLevel::Item> SortingLevel::GenerateItemsOfContainer(int32_t containerId) const {
    std::vector<Item> items;
    for (const ItemIdContainer& entry : _allItemsIds) {
        if (entry.ContainerId == containerId) items.push_back(NewItem(entry));
    }
    return items;
}

void SortingLevel::PickNewCurrentItem() {
    // Counts the turn even if no item is available, so CheckIfFinished still reaches the end of
    // the phase. In that case the current item and its container keep their old values.
    ++_itemsPicked;
    Item item = GetNextAvailableItem();
    if (!item) return;
    _currentItem->Set(item);
    _currentItemId->Set(item->Id);
    _currentItemDone->Set(item->Done());
    _currentContainerId->Set(item->ContainerId);
    _currentContainer->Set(Engine::Ref<Engine::Node>(GetContainerById(item->ContainerId)));
}

SortingLevel::Item SortingLevel::GetNextAvailableItem() {
    const std::shared_ptr<ItemList> list = _items->Value();
    if (!list) return nullptr;
    // Shuffles a copy, so the order of the shared list that observers hold does not change.
    std::vector<Item> items = list->Items;
    if (_randomItem) ListExtensions::Shuffle(items);
    for (const Item& item : items) {
        if (item && !item->Done() && GetContainerById(item->ContainerId)) return item;
    }
    return nullptr;
}

Engine::Node* SortingLevel::GetContainerById(int32_t id) const {
    for (const TransformId& container : _containers) {
        if (container.Id == id && container.Transform && !IsDisabled(container.Transform.Get())) {
            return container.Transform.Get();
        }
    }
    return nullptr;
}

bool SortingLevel::IsDisabled(const Engine::Node* container) const {
    // Both callers rule out a null container before asking.
    return std::any_of(
        _disabledContainers.begin(), _disabledContainers.end(),
        [container](const Engine::Ref<Engine::Node>& disabled) { return disabled.Get() == container; });
}

bool SortingLevel::Refuses(const Item& item) const {
    return !item || item->Done() || (_currentItemOnly && !IsCurrent(item));
}

// Expects a non-null item; the checks ensure that through Refuses. The item and the last-done
// values are all written before "_itemDone" fires, so its listeners see the finished state.
void SortingLevel::MarkItemDone(const Item& item, Engine::Node* container) {
    if (IsCurrent(item)) _currentItemDone->Set(true);
    item->ContainerTransform = container;
    item->Status = ItemModel::Statuses::Done;
    item->RaiseChange();
    _lastItemDoneId->Set(item->Id);
    _lastContainerDoneId->Set(item->ContainerId);
    // Ids can repeat, so the position in `_containers` is published too, to tell which container
    // was hit; it is -1 if the node is not in the list.
    int32_t index = -1;
    for (size_t i = 0; i < _containers.size(); ++i) {
        if (_containers[i].Transform.Get() == container) {
            index = static_cast<int32_t>(i);
            break;
        }
    }
    _lastContainerDoneArrayIndex->Set(index);
    // Done before the trigger, so a listener that calls CheckIfFinished already finds this
    // container taken. It stays taken across phases until ClearDisabledContainers runs.
    if (_disableContainerOnDrop) _disabledContainers.emplace_back(container);
    _itemDone->Invoke();
}

void SortingLevel::ClearDisabledContainers() {
    for (const Engine::Ref<Engine::Node>& container : _disabledContainers) {
        Framework::Utils::TransformExtension::Clear(container.Get());
    }
    _disabledContainers.clear();
}

void SortingLevel::CheckIfNearContainer(const Item& item) {
    if (Refuses(item)) return;
    const Engine::Node* node = item->Transform.Get();
    if (!node) return;
    const Engine::Vector3 at = node->Position();
    for (const TransformId& container : _containers) {
        Engine::Node* target = container.Transform.Get();
        if (container.Id != item->ContainerId || !target || IsDisabled(target)) continue;
        const Engine::Vector3 to = target->Position();
        // Depth is ignored and the limit is exclusive: offsets of 48 and 60 give about 76.8 and
        // snap, while 48 and 64 give exactly 80 and do not.
        if (std::hypot(to.x - at.x, to.y - at.y) < _nearDistance) {
            MarkItemDone(item, target);
            return;
        }
    }
}

void SortingLevel::CheckIfOverlapsContainer(const Item& item) {
    if (Refuses(item)) return;
    for (const TransformId& container : _containers) {
        Engine::Node* target = container.Transform.Get();
        if (container.Id != item->ContainerId || !target || IsDisabled(target)) continue;
        if (Overlap(item->Transform.Get(), target)) {
            MarkItemDone(item, target);
            // Stops at the first hit in list order, so one drop fills one container even if the
            // item also covers another with the same id.
            return;
        }
    }
}

bool SortingLevel::CheckIfOverlapsWrongContainer(const Item& item) {
    if (!item) return false;
    for (const TransformId& container : _containers) {
        if (Overlap(item->Transform.Get(), container.Transform.Get())) {
            _itemFail->Invoke();
            return true;
        }
    }
    return false;
}

void SortingLevel::CheckIfFinished() {
    const std::shared_ptr<ItemList> list = _items->Value();
    const auto count = list ? static_cast<int32_t>(list->Count()) : 0;
    // NextPhase has already taken the first turn: with three items, two calls pick the second and
    // third, and the third call ends the phase. It also ends early once every container is
    // disabled, as no item could be placed.
    if (_itemsPicked < count && _disabledContainers.size() != _containers.size()) {
        PickNewCurrentItem();
        return;
    }
    // A multi-phase level is not finished here; it ends when NextPhase gets no items.
    if (!_multiPhases) FinishLevel();
    _currentItem->Set(nullptr);
    _lastItemDoneId->Set(-1);
    _lastContainerDoneId->Set(-1);
    _lastContainerDoneArrayIndex->Set(-1);
    // Set after the resets, so observers of the status find the current item and last-done values
    // already cleared.
    _itemsStatus->Set(ItemsStatuses::AllItemsDepleted);
}

void SortingLevel::FinishLevel() {
    // Needs a LevelScene on the same node; without one, nothing happens.
    if (auto* level = GetComponent<LevelScene>()) level->Finish();
}

}  // namespace Game::Levels
