#pragma once
// The chain of back-button handlers, ordered by priority: a handler whose id
// stands later in PriorityIds comes first, unlisted ids last, equal places in
// order of registration. A back press goes down the chain until one handles it:
//   Locator::Get<BackButtonService>()->Register(this);   // in Start
//   Locator::Get<BackButtonService>()->Raise();          // the back key was released
// Handlers unregister before they go away. Created by the locator on first request.
#include <string>
#include <vector>

#include "engine/core/SharedObject.h"
#include "framework/touch/IBackButtonHandler.h"

namespace Framework::Touch {

class BackButtonService : public Engine::SharedObject {
    ENGINE_TYPE(BackButtonService, Engine::SharedObject)

public:
    void Register(IBackButtonHandler* handler);
    void Unregister(IBackButtonHandler* handler);
    // Asks each handler in turn until one returns true; false when none did.
    bool Raise();

    const std::vector<std::string>& PriorityIds() const { return _priorityIds; }
    void SetPriorityIds(std::vector<std::string> ids) { _priorityIds = std::move(ids); }
    const std::vector<IBackButtonHandler*>& Handlers() const { return _handlers; }

private:
    int PriorityOf(const IBackButtonHandler& handler) const;

    std::vector<IBackButtonHandler*> _handlers;
    std::vector<std::string> _priorityIds;
};

}  // namespace Framework::Touch
