/*
 * Makes some entries of a pooling list sticky. Setting a placeholder's template decides its flag,
 * which later picks the sibling position of its instance and whether an offset holds it in the
 * viewport. Until a template is set, the flag is false and the entry is treated as an ordinary
 * one.
 */
#include "framework/binders/StickyPoolingListBinder.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "framework/binders/IStickyInScroller.h"

namespace Framework::Binders {

void StickyPoolingListBinder::StickyPlaceholder::SetTemplate(const Mvvm::ViewModelBase& viewModel) {
    Placeholder::SetTemplate(viewModel);
    IsSticky = Engine::Cast<const IStickyInScroller>(&viewModel) != nullptr;
}

std::unique_ptr<PoolingListBinder::Placeholder> StickyPoolingListBinder::CreatePlaceholder() {
    return std::make_unique<StickyPlaceholder>();
}

Mvvm::ViewModelBase* StickyPoolingListBinder::CreateVM(Placeholder& placeholder) {
    Mvvm::ViewModelBase* instance = PoolingListBinder::CreateVM(placeholder);
    if (!instance) return nullptr;
    auto* sticky = dynamic_cast<StickyPlaceholder*>(&placeholder);
    if (sticky && sticky->IsSticky) {
        instance->GetNode()->SetAsLastSibling();
    } else {
        instance->GetNode()->SetAsFirstSibling();
    }
    return instance;
}

void StickyPoolingListBinder::CalculateCenterDifference(Placeholder& placeholder,
                                                        const Engine::RectTransform& content,
                                                        const Engine::RectTransform& viewport) {
    auto* sticky = dynamic_cast<StickyPlaceholder*>(&placeholder);
    if (!sticky || !sticky->IsSticky) {
        placeholder.CenterDifference = {0, 0};
        return;
    }
    const Engine::Rect& r = placeholder.Rect;
    float contentY = content.GetNode()->LocalPosition().y;
    float viewportHeight = viewport.GetRect().height;
    float top = -r.height;
    float bottom = -viewportHeight;
    // The sum is the entry's place relative to the viewport. With height 50, viewport 400,
    // contentY 300 and r.y -150, 150 is clamped to -50 and the difference becomes -200. The min
    // keeps the bounds in order, as std::clamp requires, when the entry is taller than the
    // viewport.
    float clamped = std::clamp(r.y + contentY, std::min(bottom, top), top);
    placeholder.CenterDifference = {0, clamped - contentY - r.y};
}

}  // namespace Framework::Binders
