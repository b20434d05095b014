/*
 * Stores observables in their owner's name table for the publishing templates.
 */
#include "framework/mvvm/IHasObservables.h"

namespace Framework::Mvvm {

void IHasObservablesExtension::AddObservableToDictionary(IHasObservables& owner, std::string_view name,
                                                         std::shared_ptr<IObservable> observable) {
    if (!owner.Observables()) owner.SetObservables(std::make_shared<ObservableTable>());
    auto& table = *owner.Observables();
    // The table's std::less<> lets find take the string_view directly, so a std::string is built
    // just for a new name.
    auto it = table.find(name);
    if (it != table.end()) {
        it->second = std::move(observable);
    } else {
        table.emplace(std::string(name), std::move(observable));
    }
}

}  // namespace Framework::Mvvm
