#pragma once
// One item of a mini-game: an id that the content gives a meaning (a picture,
// a word, an object) and where the item stands. Items of the sorting games are
// DragAndDropItemModel; their view models copy both into "_id" and "_status".
#include <cstdint>

#include "engine/core/TypeInfo.h"
#include "framework/mvvm/ObservableModel.h"

namespace Game::Levels {

class ItemModel : public Framework::Mvvm::ObservableModel {
    ENGINE_TYPE(ItemModel, Framework::Mvvm::ObservableModel)

public:
    // Inactive while the level is paused; Done is final.
    enum class Statuses : int32_t { Inactive = -1, Idle = 0, Selected = 1, Done = 2 };

    int32_t Id = 0;
    Statuses Status = Statuses::Idle;
};

}  // namespace Game::Levels

ENGINE_ENUM(Game::Levels::ItemModel::Statuses, Inactive, Idle, Selected, Done)
