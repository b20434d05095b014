#include "framework/core/ActionsListService.h"

namespace Framework {

void ActionsListService::Execute(const Engine::TypeInfo& type) {
    if (!_model) return;
    auto& pending = _model->PendingActions;
    auto match = std::find_if(pending.begin(), pending.end(), [&](const std::shared_ptr<BaseAction>& action) {
        return action && action->GetType().IsAssignableFrom(type);
    });
    if (match == pending.end()) return;
    std::shared_ptr<BaseAction> action = *match;
    action->Execute();
    // The list may have changed while the action ran: remove this action, wherever it is now.
    auto position = std::find(pending.begin(), pending.end(), action);
    if (position != pending.end()) pending.erase(position);
}

}  // namespace Framework
