#pragma once
// A piece of work queued to run later through ActionsListService, chosen by
// its class. Subclasses declare their type (ENGINE_TYPE) so that the service
// can match them, and override Execute().
#include "engine/core/SharedObject.h"

namespace Framework {

class BaseAction : public Engine::SharedObject {
    ENGINE_TYPE(BaseAction, Engine::SharedObject)

public:
    virtual void Execute() {}
};

}  // namespace Framework
