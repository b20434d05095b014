#pragma once
// The hint hand's view of a HelpHandModel: where the hand starts
// ("_originTransform": the item's node, else the parent of the destination),
// where it goes ("_destinationTransform"), what it shows under itself
// ("_prefabUnderHand") and how the phase stands ("_itemsStatus").
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Node.h"
#include "engine/serialize/TemplateRef.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ViewModel.h"
#include "game/levels/HelpHandModel.h"

namespace Game::Levels {

class HelpHandVM : public Framework::Mvvm::ViewModel<HelpHandModel> {
    ENGINE_TYPE(HelpHandVM, Framework::Mvvm::ViewModel<HelpHandModel>)

public:
    HelpHandVM();

    std::shared_ptr<Framework::Mvvm::Observable<Engine::Ref<Engine::Node>>> _originTransform;
    std::shared_ptr<Framework::Mvvm::Observable<Engine::Ref<Engine::Node>>> _destinationTransform;
    std::shared_ptr<Framework::Mvvm::Observable<Engine::TemplateRef>> _prefabUnderHand;
    std::shared_ptr<Framework::Mvvm::Observable<ItemsStatuses>> _itemsStatus;

protected:
    void OnModelChange() override;
};

}  // namespace Game::Levels
