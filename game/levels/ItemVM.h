#pragma once
// The look of one item, bound to its ItemModel: publishes "_id" (-1 until a
// model is bound) and "_status", which the item's binders follow.
#include <cstdint>
#include <memory>

#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ViewModel.h"
#include "game/levels/ItemModel.h"

namespace Game::Levels {

class ItemVM : public Framework::Mvvm::ViewModel<ItemModel> {
    ENGINE_TYPE(ItemVM, Framework::Mvvm::ViewModel<ItemModel>)

public:
    ItemVM();

    std::shared_ptr<Framework::Mvvm::Observable<int32_t>> _id;
    std::shared_ptr<Framework::Mvvm::Observable<ItemModel::Statuses>> _status;

protected:
    void OnModelChange() override;
};

}  // namespace Game::Levels
