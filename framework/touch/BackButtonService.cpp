#include "framework/touch/BackButtonService.h"

#include <algorithm>

namespace Framework::Touch {

int BackButtonService::PriorityOf(const IBackButtonHandler& handler) const {
    auto found = std::find(_priorityIds.begin(), _priorityIds.end(), handler.GetId());
    return found == _priorityIds.end() ? -1 : static_cast<int>(found - _priorityIds.begin());
}

void BackButtonService::Register(IBackButtonHandler* handler) {
    if (!handler) return;
    int priority = PriorityOf(*handler);
    auto before = std::find_if(_handlers.begin(), _handlers.end(),
                               [&](IBackButtonHandler* other) { return PriorityOf(*other) < priority; });
    _handlers.insert(before, handler);
}

void BackButtonService::Unregister(IBackButtonHandler* handler) {
    auto found = std::find(_handlers.begin(), _handlers.end(), handler);
    if (found != _handlers.end()) _handlers.erase(found);
}

bool BackButtonService::Raise() {
    // A handler may register or unregister others (or itself) while it acts: the
    // round runs on the chain as it began, passing over those gone meanwhile.
    std::vector<IBackButtonHandler*> round = _handlers;
    for (IBackButtonHandler* handler : round) {
        if (std::find(_handlers.begin(), _handlers.end(), handler) == _handlers.end()) continue;
        if (handler->OnBackButton()) return true;
    }
    return false;
}

}  // namespace Framework::Touch
