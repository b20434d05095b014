#include "framework/mvvm/ObservableModel.h"

#include <utility>

namespace Framework::Mvvm {

void ObservableModel::AddListener(const ChangeListener& listener) {
    if (IsDisposed) return;
    OnChange.Add(listener);
}

void ObservableModel::RemoveListener(const ChangeListener& listener) {
    OnChange.Remove(listener);
}

Engine::Connection ObservableModel::Connect(const ChangeListener& listener) {
    if (IsDisposed) return {};
    return OnChange.Connect(listener);
}

void ObservableModel::RaiseChange() {
    if (IsDisposed) return;
    OnChange.Invoke();
}

void ObservableModel::RaiseChange(std::string_view propertyName) {
    if (IsDisposed) return;
    // A named announcement made by a listener of another one gives the outer
    // listeners that follow their own name back, not none.
    std::optional<std::string> outer = std::exchange(ChangedProperty, std::string(propertyName));
    struct Restore {
        ObservableModel& model;
        std::optional<std::string>& outer;
        ~Restore() { model.ChangedProperty = std::move(outer); }
    } restore{*this, outer};
    OnChange.Invoke();
}

void ObservableModel::Dispose() {
    IsDisposed = true;
    OnChange.Clear();
}

}  // namespace Framework::Mvvm
