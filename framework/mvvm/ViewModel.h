#pragma once
// A view model bound to one model of type T, published as "_model". When it
// starts it handles its current model, and from then on OnModelChange() runs
// whenever the bound model announces a change (RaiseChange) or another model
// is bound; OnModelNull() runs instead when the model becomes none.
//   class WorldVM : public ViewModel<WorldModel> {
//       ENGINE_TYPE(WorldVM, ViewModel<WorldModel>)
//       void OnModelChange() override { _completed->Set(Model()->Completed); }
//   };
// A model class (a polymorphic type such as an ObservableModel) is held as
// std::shared_ptr<T>, a scene object as Engine::Ref<T>, any other type by value.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "framework/mvvm/ITemplatized.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ViewModelBase.h"

namespace Framework::Mvvm {

template <class T>
using ModelHandle = std::conditional_t<std::is_base_of_v<Engine::Object, T>, Engine::Ref<T>,
                                       std::conditional_t<std::is_polymorphic_v<T>, std::shared_ptr<T>, T>>;

template <class T>
class ViewModel : public ViewModelBase {
public:
    using Super [[maybe_unused]] = ViewModelBase;
    using Handle = ModelHandle<T>;
    using Traits = ValueTraits<Handle>;

    static const Engine::TypeInfo& StaticType() {
        static const Engine::TypeInfo info("ViewModel<" + std::string(ValueTypes::Of<Handle>().Name()) + ">",
                                           &ViewModelBase::StaticType(), {});
        return info;
    }
    const Engine::TypeInfo& GetType() const override { return StaticType(); }

    ViewModel() { AddObservable("_model", _model); }

    // The bound model (none, or the default of a value type, until one is bound).
    const Handle& Model() const { return _model->Value(); }
    // Binds `model` unless it is the bound one; the change reaches
    // OnModelChange() (or OnModelNull()) once the view model has started.
    void SetModel(const Handle& model) { _model->Set(model); }
    void SetValue(const Handle& model) { SetModel(model); }

    Engine::Variant ModelObject() const override { return _model->GetValueObject(); }
    void SetModelObject(const Engine::Variant& model) override { SetModel(Traits::FromVariant(model)); }

    std::shared_ptr<Observable<Handle>> _model;

protected:
    // The model listener ends with this component's connections when it is destroyed.
    void Start() override { this->Connections() += _model->Connect(ModelListener()); }

    // Reads the model and writes the published observables.
    virtual void OnModelChange() = 0;
    virtual void OnModelNull() {}

    static bool IsPresent(const Handle& model) {
        if constexpr (detail::IsSharedPtr<Handle>::value || detail::IsRef<Handle>::value) {
            return static_cast<bool>(model);
        } else {
            return true;
        }
    }

private:
    typename Observable<Handle>::Listener ModelListener() {
        return Observable<Handle>::Listener::template Bind<&ViewModel::OnChangeInternal>(this);
    }

    void OnChangeInternal(const Handle& model) {
        if (!IsPresent(model)) {
            OnModelNull();
            return;
        }
        if constexpr (detail::IsSharedPtr<Handle>::value) {
            if (auto* templatized = dynamic_cast<const ITemplatized*>(model.get())) {
                TemplateId = templatized->GetTemplateId();
            }
        } else if constexpr (detail::IsRef<Handle>::value) {
            if (auto* templatized = dynamic_cast<const ITemplatized*>(model.Get())) {
                TemplateId = templatized->GetTemplateId();
            }
        }
        OnModelChange();
    }
};

}  // namespace Framework::Mvvm
