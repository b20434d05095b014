#pragma once
// Puts one view-model instance per list element into a set of authored slots
// (parent nodes), optionally shuffling which slot gets which element. The
// slots are `_parents`, or the binder's own children when it names none.
// Element i goes to slot order[i], where order is 0 … slots − 1 (shuffled with
// `_randomizeParents`); elements past the last slot stop the filling, or, with
// `_yieldForEmptyContainer`, each waits frame by frame for a slot that has no
// children left.
//   binder->_listObserver = Observer(shelfVM, "_items");
//   binder->_template = itemTemplate;
//   binder->_parents = {slotA, slotB, slotC};
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/List.h"
#include "framework/mvvm/Observer.h"
#include "framework/mvvm/ViewModelBase.h"

namespace Framework::Binders {

class PlaceholdersListBinder : public Engine::Component {
    ENGINE_TYPE(PlaceholdersListBinder, Engine::Component)

public:
    static void DescribeFields(Engine::Fields<PlaceholdersListBinder>& fields) {
        fields.Add<&PlaceholdersListBinder::_listObserver>("_listObserver");
        fields.Add<&PlaceholdersListBinder::_template>("_template");
        fields.Add<&PlaceholdersListBinder::_randomizeParents>("_randomizeParents");
        fields.Add<&PlaceholdersListBinder::_destroyContentOfParents>("_destroyContentOfParents");
        fields.Add<&PlaceholdersListBinder::_disableActivation>("_disableActivation");
        fields.Add<&PlaceholdersListBinder::_yieldForEmptyContainer>("_yieldForEmptyContainer");
        fields.Add<&PlaceholdersListBinder::_parents>("_parents");
    }

    Mvvm::Observer _listObserver;
    Engine::Ref<Mvvm::ViewModelBase> _template;
    bool _randomizeParents = false;
    bool _destroyContentOfParents = false;
    bool _disableActivation = false;
    bool _yieldForEmptyContainer = false;
    std::vector<Engine::Ref<Engine::Node>> _parents;
    // A list received while the binder's node was inactive, applied when it is enabled.
    std::shared_ptr<Mvvm::IList> _pendingList;

    void OnListChange(const std::shared_ptr<Mvvm::IList>& list);

protected:
    void Start() override;
    void OnEnable() override;

private:
    size_t SlotCount() const;
    // The slot at `position`, or null past the last one.
    Engine::Node* SlotAt(size_t position) const;
    // The first slot without children, or null.
    Engine::Node* FirstEmptySlot() const;
    void Apply(const std::shared_ptr<Mvvm::IList>& list);
    void Place(const Mvvm::IList& list, size_t index, Engine::Node* slot);
    Engine::Routine FillWaiting(std::shared_ptr<Mvvm::IList> list, std::vector<size_t> order);

    Engine::RoutineHandle _filling;
};

}  // namespace Framework::Binders
