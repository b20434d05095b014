#pragma once
// The spacing of a stack of rectangles, for components that drive another
// component's layout without knowing which kind it is (the page scroller spaces
// its pages one view apart through it). Every set marks the layout dirty.
#include "engine/core/TypeInfo.h"

namespace Framework::Display {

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

}  // namespace Framework::Display
