#include "game/levels/GiftSortingLevel.h"

#include "engine/core/Log.h"
#include "framework/core/RandomUtil.h"

namespace Game::Levels {

GiftSortingLevel::GiftSortingLevel() {
    AddObservable("_container0Id", _container0Id, 0);
    AddObservable("_container1Id", _container1Id, 0);
}

std::vector<std::shared_ptr<DragAndDropItemModel>> GiftSortingLevel::CreateItems() {
    SortingLevel* level = _sortingLevel ? _sortingLevel.Get() : GetComponent<SortingLevel>();
    if (!level) {
        Engine::Log::Error("[Levels] {} has no sorting level to take its gifts from", GetNode()->Path());
        return {};
    }
    // A fair coin: the draw lies in [0, 1] and its one value past the half-open
    // range, 1 itself, falls on the same side as the rest of the upper half.
    const bool first = Framework::RandomUtil::Float(0, 1) < 0.5f;
    _container0Id->Set(first ? 0 : 1);
    _container1Id->Set(first ? 2 : 3);
    std::vector<std::shared_ptr<DragAndDropItemModel>> items =
        level->GenerateItemsOfContainer(_container0Id->Value());
    std::vector<std::shared_ptr<DragAndDropItemModel>> second =
        level->GenerateItemsOfContainer(_container1Id->Value());
    items.insert(items.end(), second.begin(), second.end());
    return items;
}

}  // namespace Game::Levels
