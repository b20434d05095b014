#pragma once
// A view model shown as one entry of a list: the list binders tell it its
// index, and it publishes that index as "_listIndex" for the entry's binders.
// A list item names this interface in its ENGINE_TYPE and forwards the two
// accessors to ViewModelBase:
//   class ItemVM : public ViewModel<ItemModel>, public IListItem {
//       ENGINE_TYPE(ItemVM, ViewModel<ItemModel>, IListItem)
//       int32_t ListIndex() const override { return ViewModelBase::ListIndex(); }
//       void SetListIndex(int32_t index) override { ViewModelBase::SetListIndex(index); }
#include <cstdint>

#include "engine/core/TypeInfo.h"

namespace Framework::Mvvm {

class IListItem {
    ENGINE_INTERFACE(IListItem)
public:
    virtual ~IListItem() = default;
    virtual int32_t ListIndex() const = 0;
    virtual void SetListIndex(int32_t index) = 0;
};

}  // namespace Framework::Mvvm
