#pragma once
// Shows one view-model instance per element of an observed list (or of the
// list 0 … count − 1 for an observed integer), all alive under the binder's
// node. Instances are made from `_template` on demand and kept: a shorter list
// switches the extra ones off, a longer one switches them on again.
//   binder->_listObserver = Observer(levelsVM, "_levels");
//   binder->_template = levelTemplate;  // a view model on an inactive node
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/List.h"
#include "framework/mvvm/Observer.h"
#include "framework/mvvm/ViewModelBase.h"

namespace Framework::Binders {

class ListBinder : public Engine::Component {
    ENGINE_TYPE(ListBinder, Engine::Component)

public:
    static void DescribeFields(Engine::Fields<ListBinder>& fields) {
        fields.Add<&ListBinder::_listObserver>("_listObserver");
        fields.Add<&ListBinder::_template>("_template");
        fields.Add<&ListBinder::_allObjects>("_allObjects");
    }

    Mvvm::Observer _listObserver;
    Engine::Ref<Mvvm::ViewModelBase> _template;
    std::vector<Engine::Ref<Mvvm::ViewModelBase>> _allObjects;

    // Shows `list`; none switches every instance off.
    void OnListChange(const std::shared_ptr<Mvvm::IList>& list);
    void OnCountChange(const int32_t& count);

protected:
    void Start() override;
};

}  // namespace Framework::Binders
