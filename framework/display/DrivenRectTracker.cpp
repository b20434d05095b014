#include "framework/display/DrivenRectTracker.h"

#include "engine/ui/RectTransform.h"

namespace Framework::Display {

void DrivenRectTracker::Add(Engine::RectTransform& rect, DrivenRectProperty properties) {
    // A pass claims each rectangle once or twice in a row (its own rectangle
    // and the children): looking at the last entry is enough to merge.
    if (!_entries.empty() && _entries.back().rect.Get() == &rect) {
        _entries.back().properties |= properties;
        return;
    }
    _entries.push_back({Engine::Ref<Engine::RectTransform>(&rect), properties});
}

DrivenRectProperty DrivenRectTracker::PropertiesOf(const Engine::RectTransform& rect) const {
    DrivenRectProperty claimed = DrivenRectProperty::None;
    for (const Entry& entry : _entries) {
        if (entry.rect.Get() == &rect) claimed |= entry.properties;
    }
    return claimed;
}

}  // namespace Framework::Display
