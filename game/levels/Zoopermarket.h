#pragma once
// The supermarket level's item making: each phase fills the baskets from one
// shelf. Every product on the shelf (a child showing a picture of `_spriteSo`)
// becomes a draggable copy of `_dragAndDropItemVMBinder` in its place, and
// four of the shelf's distinct products, drawn at random, become the wishes
// of baskets 0 to 3 (their ids, shown through each basket's IntVM).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Node.h"
#include "engine/serialize/FieldTable.h"
#include "framework/assets/AssetRepos.h"
#include "game/levels/CustomItemCreator.h"
#include "game/levels/DragAndDropItemVMBinder.h"

namespace Game::Levels {

class Zoopermarket : public CustomItemCreator {
    ENGINE_TYPE(Zoopermarket, CustomItemCreator)

public:
    static constexpr size_t BASKETS = 4;

    static void DescribeFields(Engine::Fields<Zoopermarket>& fields) {
        fields.Add<&Zoopermarket::_spriteSo>("_spriteSo")
            .Add<&Zoopermarket::_shelves>("_shelves")
            .Add<&Zoopermarket::_dragAndDropItemVMBinder>("_dragAndDropItemVMBinder");
    }

    std::vector<std::shared_ptr<DragAndDropItemModel>> CreateItems() override;

    Engine::Ref<Framework::Assets::AssetRepo_Sprite_SO> _spriteSo;
    std::vector<Engine::Ref<Engine::Node>> _shelves;
    Engine::Ref<DragAndDropItemVMBinder> _dragAndDropItemVMBinder;
};

}  // namespace Game::Levels
