#pragma once
// Makes a sorting level's items in its own way: a component derived from this,
// on the same node as the SortingLevel, is asked for each phase's items in
// place of the level's standard making. No items ends the level.
#include <memory>
#include <vector>

#include "framework/mvvm/ObservableBehaviour.h"
#include "game/levels/DragAndDropItemModel.h"

namespace Game::Levels {

class CustomItemCreator : public Framework::Mvvm::ObservableBehaviour {
    ENGINE_TYPE(CustomItemCreator, Framework::Mvvm::ObservableBehaviour)

public:
    virtual std::vector<std::shared_ptr<DragAndDropItemModel>> CreateItems() = 0;
};

}  // namespace Game::Levels
