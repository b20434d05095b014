#include "framework/mvvm/ViewModelInjector.h"

namespace Framework::Mvvm {

void ViewModelInjector::Start() {
    if (!_modelToInject.IsSet()) return;
    _modelToInject.AddListener<Engine::Variant>(
        Engine::Delegate<void(const Engine::Variant&)>::Bind<&ViewModelInjector::Inject>(this));
}

void ViewModelInjector::OnDestroy() {
    _modelToInject.Dispose();
}

void ViewModelInjector::Inject(const Engine::Variant& model) {
    if (ViewModelBase* viewModel = _viewModel.Get()) viewModel->SetModelObject(model);
}

}  // namespace Framework::Mvvm
