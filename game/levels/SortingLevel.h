#pragma once
// The judge of a sorting mini-game: owns the items of the current phase
// ("_items", one drag-and-drop item each in the content), knows the containers
// (`_containers`, several may share an id; the first match wins), decides for
// each drag and drop whether the item is near or over a free container of its
// id or over a wrong one, points the hint hand at the current item and its
// container, and ends the phase (and the level, on its LevelScene) when every
// item has had its turn. Multi-phase levels draw `_itemsPerPhase` items a
// phase from one pool and start each next phase through "_nextPhase"; a phase
// with no items ends the level. Every random choice draws from RandomUtil.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Node.h"
#include "engine/serialize/FieldTable.h"
#include "engine/serialize/MethodTable.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableAction.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/ObservableList.h"
#include "framework/mvvm/ObservableTrigger.h"
#include "game/levels/DragAndDropItemModel.h"
#include "game/levels/ItemIdContainer.h"
#include "game/levels/ItemsStatuses.h"
#include "game/levels/TransformId.h"

namespace Game::Levels {

class SortingLevel : public Framework::Mvvm::ObservableBehaviour {
    ENGINE_TYPE(SortingLevel, Framework::Mvvm::ObservableBehaviour)

public:
    using ItemsStatuses = Levels::ItemsStatuses;
    using Item = std::shared_ptr<DragAndDropItemModel>;
    using ItemList = Framework::Mvvm::List<Item>;

    // Scene units, in x and y: an item dragged closer than this to a free
    // container of its id snaps into it.
    static constexpr float _nearDistance = 80;

    static void DescribeFields(Engine::Fields<SortingLevel>& fields);
    static void DescribeMethods(Engine::Methods<SortingLevel>& methods);

    SortingLevel();

    const std::vector<TransformId>& Containers() const { return _containers; }
    int32_t CurrentPhase() const { return _currentPhase->Value(); }

    void NextPhase();
    void PickNewCurrentItem();
    // The first item of "_items" (in a random order with `_randomItem`) that is
    // not done and has a free container; none when there is none.
    Item GetNextAvailableItem();
    // The first container of that id that is not disabled, or null.
    Engine::Node* GetContainerById(int32_t id) const;
    std::vector<Item> GenerateItemsOfContainer(int32_t containerId) const;
    void MarkItemDone(const Item& item, Engine::Node* container);
    // Destroys what was dropped into the disabled containers and frees them.
    void ClearDisabledContainers();
    void CheckIfOverlapsContainer(const Item& item);
    // Fires "_itemFail" when the item lies over any container at all.
    bool CheckIfOverlapsWrongContainer(const Item& item);
    void CheckIfNearContainer(const Item& item);
    void CheckIfFinished();

    // The phase's items (none before the first phase).
    std::shared_ptr<ItemList> Items() const { return _items->Value(); }
    const std::vector<Engine::Ref<Engine::Node>>& DisabledContainers() const { return _disabledContainers; }

    std::vector<TransformId> _containers;
    std::vector<ItemIdContainer> _allItemsIds;
    bool _shuffle = false;
    bool _randomItem = false;
    bool _currentItemOnly = false;
    bool _disableContainerOnDrop = false;
    bool _multiPhases = false;
    int32_t _itemsPerPhase = -1;

    std::shared_ptr<Framework::Mvvm::ObservableList<Item>> _items;
    std::shared_ptr<Framework::Mvvm::ObservableAction<Item>> _checkIfOverlapsContainer;
    std::shared_ptr<Framework::Mvvm::ObservableAction<Item>> _checkIfNearContainer;
    std::shared_ptr<Framework::Mvvm::ObservableTrigger> _itemDone;
    std::shared_ptr<Framework::Mvvm::ObservableTrigger> _itemFail;
    std::shared_ptr<Framework::Mvvm::Observable<int32_t>> _currentItemId;
    std::shared_ptr<Framework::Mvvm::Observable<int32_t>> _lastItemDoneId;
    std::shared_ptr<Framework::Mvvm::Observable<bool>> _currentItemDone;
    std::shared_ptr<Framework::Mvvm::Observable<Item>> _currentItem;
    std::shared_ptr<Framework::Mvvm::Observable<int32_t>> _currentContainerId;
    std::shared_ptr<Framework::Mvvm::Observable<int32_t>> _lastContainerDoneId;
    std::shared_ptr<Framework::Mvvm::Observable<int32_t>> _lastContainerDoneArrayIndex;
    std::shared_ptr<Framework::Mvvm::Observable<int32_t>> _currentPhase;
    std::shared_ptr<Framework::Mvvm::Observable<Engine::Ref<Engine::Node>>> _currentContainer;
    std::shared_ptr<Framework::Mvvm::Observable<ItemsStatuses>> _itemsStatus;
    std::shared_ptr<Framework::Mvvm::ObservableAction<>> _checkIfFinished;
    std::shared_ptr<Framework::Mvvm::ObservableAction<>> _nextPhase;

protected:
    void Start() override;
    void OnDestroy() override { _destroyed = true; }

private:
    std::vector<Item> MakePhaseItems();
    bool IsDisabled(const Engine::Node* container) const;
    bool IsCurrent(const Item& item) const { return item == _currentItem->Value(); }
    // Judging is skipped for a done item, and for any item but the current one
    // with `_currentItemOnly`.
    bool Refuses(const Item& item) const;
    void FinishLevel();

    bool _destroyed = false;
    std::vector<Engine::Ref<Engine::Node>> _disabledContainers;
    int32_t _itemsPicked = 0;
    std::optional<std::vector<ItemIdContainer>> _usableItemsIds;
};

}  // namespace Game::Levels
