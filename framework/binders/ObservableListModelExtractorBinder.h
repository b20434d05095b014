#pragma once
// Publishes, as "_model", the element of an observed list at an observed index.
// The model changes only while both observers are bound, a list is present and
// the index is inside it; otherwise it keeps its last value. An element that
// is not a T is an Engine::TypeError.
//   extractor->_listObserver = Observer(snapper, "_relativePositions");
//   extractor->_indexObserver = Observer(pageVM, "_listIndex");
//   // "_model" now holds the page's relative position.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/serialize/FieldTable.h"
#include "framework/mvvm/List.h"
#include "framework/mvvm/Observable.h"
#include "framework/mvvm/ObservableBehaviour.h"
#include "framework/mvvm/Observer.h"

namespace Framework::Binders {

template <class T>
class ObservableListModelExtractorBinder : public Mvvm::ObservableBehaviour {
public:
    static const Engine::TypeInfo& StaticType() {
        static const Engine::TypeInfo info(
            "ObservableListModelExtractorBinder<" + std::string(Mvvm::ValueTypes::Of<T>().Name()) + ">",
            &Mvvm::ObservableBehaviour::StaticType(), {});
        return info;
    }
    const Engine::TypeInfo& GetType() const override { return StaticType(); }

    ObservableListModelExtractorBinder() { AddObservable("_model", _model); }

    Mvvm::Observer _listObserver;
    Mvvm::Observer _indexObserver;
    std::shared_ptr<Mvvm::Observable<T>> _model;

protected:
    template <class Derived>
    static void DescribeExtractorFields(Engine::Fields<Derived>& fields) {
        fields.template Add<&Derived::_listObserver>("_listObserver");
        fields.template Add<&Derived::_indexObserver>("_indexObserver");
    }

    // The listeners end with the binder's connections when it is destroyed.
    void Start() override {
        Connections() += _indexObserver.Connect<int32_t>(
            Engine::Delegate<void(
                const int32_t&)>::template Bind<&ObservableListModelExtractorBinder::OnIndex>(this));
        Connections() += _listObserver.Connect<std::shared_ptr<Mvvm::IList>>(
            Engine::Delegate<void(const std::shared_ptr<Mvvm::IList>&)>::template Bind<
                &ObservableListModelExtractorBinder::OnList>(this));
    }

private:
    void OnIndex(const int32_t& index) {
        _index = index;
        Extract();
    }
    void OnList(const std::shared_ptr<Mvvm::IList>& list) {
        _list = list;
        Extract();
    }
    void Extract() {
        if (!_indexObserver.IsSet() || !_listObserver.IsSet()) return;
        if (_index < 0 || !_list || static_cast<size_t>(_index) >= _list->Count()) return;
        _model->Set(_list->GetObjectAt(static_cast<size_t>(_index)).template As<T>());
    }

    int32_t _index = -1;
    std::shared_ptr<Mvvm::IList> _list;
};

// The float form, for content: the relative position of a page, say.
class Float_ObservableListModelExtractorBinder : public ObservableListModelExtractorBinder<float> {
    ENGINE_TYPE(Float_ObservableListModelExtractorBinder, ObservableListModelExtractorBinder<float>)

public:
    static void DescribeFields(Engine::Fields<Float_ObservableListModelExtractorBinder>& fields) {
        DescribeExtractorFields(fields);
    }
};

}  // namespace Framework::Binders
