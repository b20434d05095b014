#pragma once
// A model that asks for one of several entry templates when a list binder
// shows it; the view model bound to it copies the id into its TemplateId.
#include <cstdint>

#include "engine/core/TypeInfo.h"

namespace Framework::Mvvm {

class ITemplatized {
    ENGINE_INTERFACE(ITemplatized)
public:
    virtual ~ITemplatized() = default;
    virtual int32_t GetTemplateId() const = 0;
};

}  // namespace Framework::Mvvm
