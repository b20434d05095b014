#pragma once
// A view model whose model is the value of an observable published elsewhere
// in the scene (`_modelObject`): each value it announces is bound, and
// announcing the bound model again refreshes the view model. The observed
// observable must hold a model (a reference type).
#include <string>

#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/Observer.h"
#include "framework/mvvm/ViewModel.h"

namespace Framework::Mvvm {

template <class T>
class ViewModelObserver : public ViewModel<T> {
public:
    using Super [[maybe_unused]] = ViewModel<T>;
    using Handle = typename ViewModel<T>::Handle;

    static const Engine::TypeInfo& StaticType() {
        static const Engine::TypeInfo info(
            "ViewModelObserver<" + std::string(ValueTypes::Of<Handle>().Name()) + ">",
            &ViewModel<T>::StaticType(), {});
        return info;
    }
    const Engine::TypeInfo& GetType() const override { return StaticType(); }

    static void DescribeFields(Engine::Fields<ViewModelObserver>& fields) {
        fields.template Add<&ViewModelObserver::_modelObject>("_modelObject");
    }

    Observer _modelObject;

protected:
    void Start() override {
        if (_modelObject.IsSet()) {
            this->Connections() += _modelObject.Connect<Engine::Variant>(
                Engine::Delegate<void(
                    const Engine::Variant&)>::Bind<&ViewModelObserver::OnModelObjectObserver>(this));
        }
        ViewModel<T>::Start();
    }

private:
    // Throws Engine::TypeError for a value that is not a T.
    void OnModelObjectObserver(const Engine::Variant& value) {
        Handle model = ViewModel<T>::Traits::FromVariant(value);
        if (!ViewModel<T>::Traits::Equals(model, this->Model())) {
            this->SetModel(model);
        } else if (this->IsPresent(model)) {
            this->OnModelChange();
        }
    }
};

}  // namespace Framework::Mvvm
