#pragma once
// One link of the back-button chain (BackButtonService): told of a back press in
// its turn; true means handled, and the press goes no further.
#include <string>

#include "engine/core/TypeInfo.h"

namespace Framework::Touch {

class IBackButtonHandler {
    ENGINE_INTERFACE(IBackButtonHandler)
public:
    virtual ~IBackButtonHandler() = default;
    virtual bool OnBackButton() = 0;
    virtual std::string GetId() const = 0;
};

}  // namespace Framework::Touch
