/*
 * Copies changed instance heights into their placeholders, then sorts and updates once, however
 * many changed.
 */
#include "framework/binders/VariableSizePoolingListBinder.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Framework::Binders {

void VariableSizePoolingListBinder::LateUpdate() {
    if (!_isDirty) return;
    // Cleared before the work, so a mark set during ForceUpdate stays for the next call.
    _isDirty = false;
    bool changed = false;
    for (auto& placeholder : _placeholders) {
        Mvvm::ViewModelBase* instance = placeholder->ViewModel.Get();
        if (!instance) continue;
        const auto* rect = instance->GetNode()->GetComponent<Engine::RectTransform>();
        if (!rect) continue;
        float height = rect->GetRect().height;
        // Compared with the stored height, so small changes add up: from 100, 100.8 is ignored but
        // a later 101.6 is taken.
        if (std::fabs(height - placeholder->Rect.height) > 1) {
            placeholder->Rect.height = height;
            changed = true;
        }
    }
    if (!changed) return;
    SortPlaceholders();
    ForceUpdate();
}

}  // namespace Framework::Binders
