#pragma once
// One draggable item for the scene: "_id", "_containerId", "_done" and the
// item's and its container's nodes ("_transform", "_containerTransform").
// DragAndDropItemVMBinder, the component on each item, derives from it.
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Node.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ViewModel.h"
#include "game/levels/DragAndDropItemModel.h"

namespace Game::Levels {

class DragAndDropItemVM : public Framework::Mvvm::ViewModel<DragAndDropItemModel> {
    ENGINE_TYPE(DragAndDropItemVM, Framework::Mvvm::ViewModel<DragAndDropItemModel>)

public:
    DragAndDropItemVM();

    std::shared_ptr<Framework::Mvvm::Observable<int32_t>> _id;
    std::shared_ptr<Framework::Mvvm::Observable<int32_t>> _containerId;
    std::shared_ptr<Framework::Mvvm::Observable<bool>> _done;
    std::shared_ptr<Framework::Mvvm::Observable<Engine::Ref<Engine::Node>>> _transform;
    std::shared_ptr<Framework::Mvvm::Observable<Engine::Ref<Engine::Node>>> _containerTransform;

protected:
    void OnModelChange() override;
};

}  // namespace Game::Levels
