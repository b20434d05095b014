#pragma once
// Base of every model: a plain shared object that announces, with one
// notification, that something in it changed. A change that concerns one
// field may name it, so listeners can react to that field alone:
//   _model->RaiseChange("StickerId");   // listeners read ChangedProperty
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/SharedObject.h"
#include "framework/core/IDisposable.h"
#include "framework/mvvm/IObservableModel.h"

namespace Framework::Mvvm {

class ObservableModel : public Engine::SharedObject, public IObservableModel, public IDisposable {
    ENGINE_TYPE(ObservableModel, Engine::SharedObject, IObservableModel)

public:
    ObservableModel() = default;
    ObservableModel(const ObservableModel&) = delete;
    ObservableModel& operator=(const ObservableModel&) = delete;

    void AddListener(const ChangeListener& listener) override;
    void RemoveListener(const ChangeListener& listener) override;
    // Nothing is added once disposed.
    Engine::Connection Connect(const ChangeListener& listener) override;
    // Calls every change listener in the order they were added.
    void RaiseChange() override;
    // The same, with ChangedProperty naming the property while the listeners run.
    void RaiseChange(std::string_view propertyName);
    // Drops every listener; later announcements reach nobody. Values are kept.
    void Dispose() override;

    bool IsDisposed = false;
    Engine::Event<> OnChange;
    // The property being announced, only while an announcement made with a name runs.
    std::optional<std::string> ChangedProperty;
};

}  // namespace Framework::Mvvm
