#pragma once
// Hands a model found elsewhere in the scene to a view model: every value the
// observed observable announces (its current one at once) is written into the
// view model's ModelObject. The observed observable must hold a model.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/Observer.h"
#include "framework/mvvm/ViewModelBase.h"

namespace Framework::Mvvm {

class ViewModelInjector : public Engine::Component {
    ENGINE_TYPE(ViewModelInjector, Engine::Component)

public:
    static void DescribeFields(Engine::Fields<ViewModelInjector>& fields) {
        fields.Add<&ViewModelInjector::_modelToInject>("_modelToInject");
        fields.Add<&ViewModelInjector::_viewModel>("_viewModel");
    }

    Observer _modelToInject;
    Engine::Ref<ViewModelBase> _viewModel;

protected:
    void Start() override;

private:
    // Throws Engine::TypeError when the value is not of the view model's model type.
    void Inject(const Engine::Variant& model);
};

}  // namespace Framework::Mvvm
