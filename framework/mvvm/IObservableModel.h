#pragma once
// The contract of a model that announces changes: listeners without argument,
// told by RaiseChange() that something in the model changed. Observables of a
// model type relay these announcements to their own listeners.
#include "engine/core/Delegate.h"
#include "engine/core/TypeInfo.h"

namespace Framework::Mvvm {

class IObservableModel {
    ENGINE_INTERFACE(IObservableModel)
public:
    using ChangeListener = Engine::Delegate<void()>;

    virtual ~IObservableModel() = default;
    virtual void AddListener(const ChangeListener& listener) = 0;
    virtual void RemoveListener(const ChangeListener& listener) = 0;
    // Adds `listener` for as long as the returned connection lasts (an empty
    // connection when the model takes no listeners any more).
    virtual Engine::Connection Connect(const ChangeListener& listener) = 0;
    virtual void RaiseChange() = 0;
};

}  // namespace Framework::Mvvm
