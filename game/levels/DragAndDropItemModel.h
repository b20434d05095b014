#pragma once
// An item the child drags onto a container: the id of the container it
// belongs in, its own node (set by its binder when the binder starts) and the
// container it was dropped into (set when the sorting level marks it done).
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/scene/Node.h"
#include "game/levels/ItemModel.h"

namespace Game::Levels {

class DragAndDropItemModel : public ItemModel {
    ENGINE_TYPE(DragAndDropItemModel, ItemModel)

public:
    int32_t ContainerId = 0;
    Engine::Ref<Engine::Node> Transform;
    Engine::Ref<Engine::Node> ContainerTransform;

    bool Done() const { return Status == Statuses::Done; }
};

}  // namespace Game::Levels
