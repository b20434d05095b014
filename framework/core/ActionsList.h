#pragma once
// The pending actions of ActionsListService, in the order they were added.
#include <memory>
#include <vector>

#include "engine/core/SharedObject.h"
#include "framework/core/BaseAction.h"

namespace Framework {

class ActionsList : public Engine::SharedObject {
    ENGINE_TYPE(ActionsList, Engine::SharedObject)

public:
    ActionsList() = default;
    explicit ActionsList(std::vector<std::shared_ptr<BaseAction>> pendingActions)
        : PendingActions(std::move(pendingActions)) {}

    std::vector<std::shared_ptr<BaseAction>> PendingActions;
};

}  // namespace Framework
