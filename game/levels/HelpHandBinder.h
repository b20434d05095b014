#pragma once
// Feeds the hint hand from the sorting level: follows the level's current
// item ("_currentItem"), the free container for it ("_currentContainer") and,
// when bound, how the phase stands ("_itemsStatus"), and keeps them in one
// HelpHandModel published as "_model", which a HelpHandVM binds to.
#include <memory>

#include "engine/serialize/FieldTable.h"
#include "engine/serialize/TemplateRef.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/Observer.h"
#include "game/levels/HelpHandModel.h"

namespace Game::Levels {

class HelpHandBinder : public Framework::Mvvm::ObservableBehaviour {
    ENGINE_TYPE(HelpHandBinder, Framework::Mvvm::ObservableBehaviour)

public:
    static void DescribeFields(Engine::Fields<HelpHandBinder>& fields) {
        fields.Add<&HelpHandBinder::_item>("_item")
            .Add<&HelpHandBinder::_container>("_container")
            .Add<&HelpHandBinder::_itemsStatus>("_itemsStatus")
            .Add<&HelpHandBinder::_prefabUnderHand>("_prefabUnderHand");
    }

    HelpHandBinder() { AddObservable("_model", _model); }

    Framework::Mvvm::Observer _item;
    Framework::Mvvm::Observer _container;
    Framework::Mvvm::Observer _itemsStatus;
    Engine::TemplateRef _prefabUnderHand;

    std::shared_ptr<Framework::Mvvm::Observable<std::shared_ptr<HelpHandModel>>> _model;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnItem(const std::shared_ptr<DragAndDropItemModel>& item);
    void OnContainer(const Engine::Ref<Engine::Node>& container);
    void OnItemsStatus(const ItemsStatuses& status);

    std::shared_ptr<HelpHandModel> _helpHand = std::make_shared<HelpHandModel>();
};

}  // namespace Game::Levels
