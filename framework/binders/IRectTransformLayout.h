#pragma once
// A component that lays out the rectangles below its own with a gap between
// them and extra room before the first and after the last. Setting any of the
// three values lays the rectangles out again. Found on a node by the interface:
//   node->GetComponent<IRectTransformLayout>()->SetSpacing(12);
#include "engine/core/TypeInfo.h"

namespace Framework::Binders {

class IRectTransformLayout {
    ENGINE_INTERFACE(IRectTransformLayout)
public:
    virtual ~IRectTransformLayout() = default;
    virtual float Spacing() const = 0;
    virtual void SetSpacing(float spacing) = 0;
    virtual float ExtraPaddingStart() const = 0;
    virtual void SetExtraPaddingStart(float padding) = 0;
    virtual float ExtraPaddingEnd() const = 0;
    virtual void SetExtraPaddingEnd(float padding) = 0;
};

}  // namespace Framework::Binders
