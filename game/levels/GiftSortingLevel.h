#pragma once
// The gift level's item making: each phase draws one of two pairings of
// sacks, categories 0 and 2 or 1 and 3, publishes them in "_container0Id" and
// "_container1Id" (the content shows those two sacks) and hands out the
// gifts of the first sack followed by those of the second.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/Observable.h"
#include "game/levels/CustomItemCreator.h"
#include "game/levels/SortingLevel.h"

namespace Game::Levels {

class GiftSortingLevel : public CustomItemCreator {
    ENGINE_TYPE(GiftSortingLevel, CustomItemCreator)

public:
    static void DescribeFields(Engine::Fields<GiftSortingLevel>& fields) {
        fields.Add<&GiftSortingLevel::_sortingLevel>("_sortingLevel");
    }

    GiftSortingLevel();

    std::vector<std::shared_ptr<DragAndDropItemModel>> CreateItems() override;

    // Unset: the sorting level of the same node.
    Engine::Ref<SortingLevel> _sortingLevel;

    std::shared_ptr<Framework::Mvvm::Observable<int32_t>> _container0Id;
    std::shared_ptr<Framework::Mvvm::Observable<int32_t>> _container1Id;
};

}  // namespace Game::Levels
