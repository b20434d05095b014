#pragma once
// A list of pending actions to run later, one at a time, chosen by type:
//   Locator::Get<ActionsListService>()->Add(std::make_shared<ShowRateUs>());
//   ...  service->Execute<ShowRateUs>();   // runs the first pending ShowRateUs and drops it
// An action matches Execute<T>() when its own class is T or a base class of
// T; an action of a class derived from T does not match.
#include <algorithm>
#include <memory>

#include "engine/core/SharedObject.h"
#include "framework/core/ActionsList.h"
#include "framework/core/BaseAction.h"

namespace Framework {

class ActionsListService : public Engine::SharedObject {
    ENGINE_TYPE(ActionsListService, Engine::SharedObject)

public:
    ActionsListService() : _model(std::make_shared<ActionsList>()) {}

    const std::shared_ptr<ActionsList>& Model() const { return _model; }

    // Appends to the pending list; an absent action is ignored.
    void Add(std::shared_ptr<BaseAction> action) {
        if (action) _model->PendingActions.push_back(std::move(action));
    }

    // Runs at most one pending action: the first that matches T. It leaves the
    // list once it has run (an action that fails stays pending). The action
    // may add others while it runs.
    template <class T>
    void Execute() {
        Execute(T::StaticType());
    }
    void Execute(const Engine::TypeInfo& type);

private:
    std::shared_ptr<ActionsList> _model;
};

}  // namespace Framework
