#pragma once
// One item of a sorting level as the content lists it: the item's id and the
// id of the container it belongs in.
#include <cstdint>

#include "engine/serialize/FieldTable.h"

namespace Game::Levels {

struct ItemIdContainer {
    ENGINE_RECORD(ItemIdContainer, void)
    static void DescribeFields(Engine::Fields<ItemIdContainer>& fields) {
        fields.Add<&ItemIdContainer::ContainerId>("ContainerId").Add<&ItemIdContainer::Id>("Id");
    }

    int32_t ContainerId = 0;
    int32_t Id = 0;
};

}  // namespace Game::Levels
