#include "framework/mvvm/ViewModelBase.h"

#include "framework/mvvm/IListItem.h"

namespace Framework::Mvvm {

void ViewModelBase::SetListIndex(int32_t index) {
    CompleteConstruction();
    _listIndexBacking = index;
    if (_listIndex) _listIndex->Set(index);
}

bool ViewModelBase::IsListItem() const {
    return dynamic_cast<const IListItem*>(this) != nullptr;
}

const std::shared_ptr<ObservableTable>& ViewModelBase::Observables() const {
    // Inside the constructor of an abstract base, the virtual calls would not
    // reach the subclass yet: wait for a concrete class.
    if (!_constructionCompleted && GetType().CanCreate())
        const_cast<ViewModelBase*>(this)->CompleteConstruction();
    return ObservableBehaviour::Observables();
}

void ViewModelBase::Awake() {
    CompleteConstruction();
}

void ViewModelBase::CompleteConstruction() {
    if (_constructionCompleted) return;
    _constructionCompleted = true;
    OnConstructed();
}

void ViewModelBase::OnConstructed() {
    if (IsListItem()) {
        AddObservable("_listIndex", _listIndex, _listIndexBacking);
    }
}

}  // namespace Framework::Mvvm
