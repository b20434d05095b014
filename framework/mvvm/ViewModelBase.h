#pragma once
// The untyped base of every view model: a component bound to one model that
// publishes what the scene needs as named observables. List binders use it to
// hand a model (ModelObject) and an index (ListIndex) to an entry without
// knowing its model type. See ViewModel<T> for the typed view model.
#include <cstdint>
#include <memory>

#include "engine/core/Variant.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace Framework::Mvvm {

class ViewModelBase : public ObservableBehaviour {
    ENGINE_TYPE(ViewModelBase, ObservableBehaviour)

public:
    // The bound model as an untyped value; writing a value that is not of the
    // model type throws Engine::TypeError.
    virtual Engine::Variant ModelObject() const = 0;
    virtual void SetModelObject(const Engine::Variant& model) = 0;

    virtual int32_t ListIndex() const { return _listIndexBacking; }
    // Stores the index; a list item also publishes it in "_listIndex".
    virtual void SetListIndex(int32_t index);

    // Whether this view model is an entry of a list (implements IListItem).
    bool IsListItem() const;

    // The name table, complete with the names that need the finished object
    // (see OnConstructed).
    const std::shared_ptr<ObservableTable>& Observables() const override;

    // Published as "_listIndex" by list items only.
    std::shared_ptr<Observable<int32_t>> _listIndex;
    // The template the model asks for (ITemplatized); read by the list binders.
    int32_t TemplateId = 0;

protected:
    void Awake() override;

    // Construction work that needs the finished object (virtual calls, the
    // most derived type): publishing "_listIndex" for list items, and what
    // subclasses add. A constructor cannot do it, so it runs once, at the
    // first look at the name table made from the concrete class's
    // constructor or later (every observer looks there before it binds), and
    // at the latest when the component wakes.
    virtual void OnConstructed();

private:
    void CompleteConstruction();

    int32_t _listIndexBacking = 0;
    bool _constructionCompleted = false;
};

}  // namespace Framework::Mvvm
