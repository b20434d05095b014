#pragma once
// Marks an entry template of a StickyPoolingListBinder whose instances stay
// inside the viewport while their own place scrolls away (section headers).
//   class HeaderVM : public ViewModel<HeaderModel>, public IStickyInScroller {
//       ENGINE_TYPE(HeaderVM, ViewModel<HeaderModel>, IStickyInScroller)
#include "engine/core/TypeInfo.h"

namespace Framework::Binders {

class IStickyInScroller {
    ENGINE_INTERFACE(IStickyInScroller)
public:
    virtual ~IStickyInScroller() = default;
};

}  // namespace Framework::Binders
