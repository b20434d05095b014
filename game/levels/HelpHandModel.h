#pragma once
// What the hint hand shows: the item to start from, the container to point
// to, a template shown under the hand and how the level's phase stands.
// HelpHandBinder fills it from the sorting level; HelpHandVM publishes it.
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Node.h"
#include "engine/serialize/TemplateRef.h"
#include "framework/mvvm/ObservableModel.h"
#include "game/levels/DragAndDropItemModel.h"
#include "game/levels/ItemsStatuses.h"

namespace Game::Levels {

class HelpHandModel : public Framework::Mvvm::ObservableModel {
    ENGINE_TYPE(HelpHandModel, Framework::Mvvm::ObservableModel)

public:
    std::shared_ptr<DragAndDropItemModel> ItemModel;
    Engine::Ref<Engine::Node> DestinationTransform;
    Engine::TemplateRef PrefabUnderHand;
    ItemsStatuses ItemsStatus = ItemsStatuses::None;
};

}  // namespace Game::Levels
