/*
 * Fills slot nodes with instances of the template, one per list element. A list goes from
 * OnListChange, or from OnEnable if it came while the node was inactive, to Apply, which fixes the
 * slot order. Apply then calls Place in a plain loop or hands the work to the FillWaiting routine,
 * which can pause until a slot becomes empty.
 */
#include "framework/binders/PlaceholdersListBinder.h"

#include "engine/scene/Node.h"
#include "framework/binders/ListInstances.h"
#include "framework/utils/ListExtensions.h"
#include "framework/utils/TransformExtension.h"

namespace Framework::Binders {

void PlaceholdersListBinder::Start() {
    if (!_listObserver.IsSet()) return;
    Connections() += _listObserver.Connect<std::shared_ptr<Mvvm::IList>>(
        Engine::Delegate<void(
            const std::shared_ptr<Mvvm::IList>&)>::Bind<&PlaceholdersListBinder::OnListChange>(this));
}

void PlaceholdersListBinder::OnEnable() {
    if (!_pendingList) return;
    // The member is emptied before Apply runs, so enabling the node again does not fill the slots
    // a second time from the same list.
    std::shared_ptr<Mvvm::IList> list = std::move(_pendingList);
    _pendingList = nullptr;
    Apply(list);
}

void PlaceholdersListBinder::OnListChange(const std::shared_ptr<Mvvm::IList>& list) {
    if (!GetNode()->ActiveInHierarchy()) {
        _pendingList = list;
        return;
    }
    _pendingList = nullptr;
    Apply(list);
}

size_t PlaceholdersListBinder::SlotCount() const {
    return _parents.empty() ? GetNode()->ChildCount() : _parents.size();
}

Engine::Node* PlaceholdersListBinder::SlotAt(size_t position) const {
    if (_parents.empty()) return position < GetNode()->ChildCount() ? GetNode()->Child(position) : nullptr;
    return position < _parents.size() ? _parents[position].Get() : nullptr;
}

Engine::Node* PlaceholdersListBinder::FirstEmptySlot() const {
    for (size_t position = 0, count = SlotCount(); position < count; ++position) {
        Engine::Node* slot = SlotAt(position);
        if (slot && slot->ChildCount() == 0) return slot;
    }
    return nullptr;
}

void PlaceholdersListBinder::Apply(const std::shared_ptr<Mvvm::IList>& list) {
    if (!list) return;
    // An earlier fill may still be waiting for empty slots; left running, it would compete with
    // the new list for them.
    StopRoutine(_filling);
    // Place switches a slot back on when it receives an element, so children that get none stay
    // hidden.
    if (!_disableActivation) {
        for (const auto& child : GetNode()->Children()) child->SetActive(false);
    }
    // One position per slot: the slot count, not the element count, bounds the
    // order, so elements past the last slot find none and stop or wait.
    std::vector<size_t> order(SlotCount());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (_randomizeParents) Utils::ListExtensions::Shuffle(order);
    if (_yieldForEmptyContainer) {
        _filling = StartRoutine(FillWaiting(list, std::move(order)));
        return;
    }
    // With five elements and three slots, elements 0 to 2 are placed and i = 3 finds no slot,
    // which ends the fill.
    for (size_t i = 0, count = list->Count(); i < count; ++i) {
        Engine::Node* slot = i < order.size() ? SlotAt(order[i]) : nullptr;
        if (!slot) return;
        Place(*list, i, slot);
    }
}

// The list and order are taken by value because the routine outlives the Apply call that started
// it. Elements beyond the order, or whose slot is gone, look for an empty slot once per frame.
Engine::Routine PlaceholdersListBinder::FillWaiting(std::shared_ptr<Mvvm::IList> list,
                                                    std::vector<size_t> order) {
    for (size_t i = 0, count = list->Count(); i < count; ++i) {
        Engine::Node* slot = i < order.size() ? SlotAt(order[i]) : nullptr;
        while (!slot) {
            slot = FirstEmptySlot();
            if (!slot) co_await Engine::NextFrame{};
        }
        Place(*list, i, slot);
    }
}

void PlaceholdersListBinder::Place(const Mvvm::IList& list, size_t index, Engine::Node* slot) {
    if (_destroyContentOfParents) Utils::TransformExtension::Clear(slot);
    if (!_template) return;
    Mvvm::ViewModelBase* instance = ListInstances::Instantiate(*_template, slot, static_cast<int32_t>(index));
    if (instance) {
        instance->GetNode()->SetActive(true);
        instance->SetModelObject(list.GetObjectAt(index));
        instance->SetListIndex(static_cast<int32_t>(index));
    }
    if (!_disableActivation) slot->SetActive(true);
}

}  // namespace Framework::Binders
