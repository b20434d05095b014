#pragma once
// One container of a sorting level: its node and its id. Several containers
// may share an id (any of them takes the items of that id).
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/scene/Node.h"
#include "engine/serialize/FieldTable.h"

namespace Game::Levels {

struct TransformId {
    ENGINE_RECORD(TransformId, void)
    static void DescribeFields(Engine::Fields<TransformId>& fields) {
        fields.Add<&TransformId::Id>("Id").Add<&TransformId::Transform>("Transform");
    }

    int32_t Id = 0;
    Engine::Ref<Engine::Node> Transform;
};

}  // namespace Game::Levels
