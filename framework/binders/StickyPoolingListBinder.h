#pragma once
// A pooling list whose sticky entries (templates marked IStickyInScroller)
// stay between the top and the bottom of the viewport while their own place
// scrolls past: a header stays at the top until the next one pushes it. Sticky
// instances are drawn above the others. The scan visits every placeholder, as
// a sticky entry may be in view while its place is not.
#include <memory>

#include "framework/binders/PoolingListBinder.h"

namespace Framework::Binders {

class StickyPoolingListBinder : public PoolingListBinder {
    ENGINE_TYPE(StickyPoolingListBinder, PoolingListBinder)

public:
    struct StickyPlaceholder : Placeholder {
        void SetTemplate(const Mvvm::ViewModelBase& viewModel) override;
        bool IsSticky = false;
    };

    static void DescribeFields(Engine::Fields<StickyPoolingListBinder>&) {}

protected:
    std::unique_ptr<Placeholder> CreatePlaceholder() override;
    Mvvm::ViewModelBase* CreateVM(Placeholder& placeholder) override;
    void CalculateCenterDifference(Placeholder& placeholder, const Engine::RectTransform& content,
                                   const Engine::RectTransform& viewport) override;
    bool ScansEveryPlaceholder() const override { return true; }
};

}  // namespace Framework::Binders
