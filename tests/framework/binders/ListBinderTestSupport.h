#pragma once
// What the list binder tests share: a source publishing a list of integers,
// a list of models, a count and an index, and a scene holding an inactive
// entry template (an IntVM) for the binders to copy.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/mvvm/ITemplatized.h"
#include "framework/mvvm/IntVM.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/ObservableList.h"
#include "framework/mvvm/ObservableModel.h"

namespace ListBinderTests {

using namespace Framework::Mvvm;

// A model that asks for the entry template of its id.
class RowModel : public ObservableModel, public ITemplatized {
    ENGINE_TYPE(RowModel, ObservableModel, ITemplatized)
public:
    explicit RowModel(int32_t templateId = 0) : Template(templateId) {}
    int32_t GetTemplateId() const override { return Template; }
    int32_t Template;
};

class RowVM : public ViewModel<RowModel> {
    ENGINE_TYPE(RowVM, ViewModel<RowModel>)
protected:
    void OnModelChange() override {}
};

class ListSource : public ObservableBehaviour {
    ENGINE_TYPE(ListSource, ObservableBehaviour)
public:
    ListSource() {
        AddObservable("_items", _items);
        AddObservable("_rows", _rows);
        AddObservable("_count", _count, 0);
        AddObservable("_index", _index, 0);
        AddObservable("_floats", _floats);
    }
    void SetItems(std::vector<int32_t> items) {
        _items->Set(std::make_shared<List<int32_t>>(std::move(items)));
    }
    void SetFloats(std::vector<float> items) {
        _floats->Set(std::make_shared<List<float>>(std::move(items)));
    }
    // A fresh list of `count` models asking for the template ids in turn.
    std::vector<std::shared_ptr<RowModel>> SetRows(size_t count, std::vector<int32_t> templateIds = {0}) {
        auto list = std::make_shared<List<std::shared_ptr<RowModel>>>();
        for (size_t i = 0; i < count; ++i)
            list->Items.push_back(std::make_shared<RowModel>(templateIds[i % templateIds.size()]));
        _rows->Set(list);
        return list->Items;
    }

    std::shared_ptr<ObservableList<int32_t>> _items;
    std::shared_ptr<ObservableList<std::shared_ptr<RowModel>>> _rows;
    std::shared_ptr<Observable<int32_t>> _count;
    std::shared_ptr<Observable<int32_t>> _index;
    std::shared_ptr<ObservableList<float>> _floats;
};

// The models an IntVM entry shows, read from the entries under `parent` that
// are switched on, in child order.
inline std::vector<int32_t> ShownValues(const Engine::Node& parent) {
    std::vector<int32_t> values;
    for (const auto& child : parent.Children()) {
        if (!child->ActiveSelf()) continue;
        if (auto* vm = child->GetComponent<IntVM>()) values.push_back(vm->Model());
    }
    return values;
}

}  // namespace ListBinderTests
