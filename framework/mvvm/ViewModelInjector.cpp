#include "framework/mvvm/ViewModelInjector.h"

namespace Framework::Mvvm {

// The listener ends with this component's connections when it is destroyed.
void ViewModelInjector::Start() {
    if (!_modelToInject.IsSet()) return;
    Connections() += _modelToInject.Connect<Engine::Variant>(
        Engine::Delegate<void(const Engine::Variant&)>::Bind<&ViewModelInjector::Inject>(this));
}

void ViewModelInjector::Inject(const Engine::Variant& model) {
    if (ViewModelBase* viewModel = _viewModel.Get()) viewModel->SetModelObject(model);
}

}  // namespace Framework::Mvvm
