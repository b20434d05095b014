/*
 * Copies the size of this node's rectangle into the size delta of a chosen target. Enabling, a
 * size event, a changed node and SetDirty all end in Apply, which also records in the tracker the
 * target axes it drives; disabling clears that record.
 */
#include "framework/display/RectTransformMatchSize.h"

#include "engine/scene/Node.h"
#include "framework/display/RectTransformExtension.h"

namespace Framework::Display {

void RectTransformMatchSize::DescribeFields(Engine::Fields<RectTransformMatchSize>& fields) {
    fields.Add<&RectTransformMatchSize::_rectTransformToChange>("_rectTransformToChange")
        .Add<&RectTransformMatchSize::_affectWidth>("_affectWidth")
        .Add<&RectTransformMatchSize::_affectHeight>("_affectHeight");
}

void RectTransformMatchSize::OnEnable() {
    Apply();
}

void RectTransformMatchSize::OnRectSizeChanged() {
    Apply();
}

void RectTransformMatchSize::SetDirty() {
    if (IsActiveAndEnabled()) Apply();
}

void RectTransformMatchSize::Update() {
    Engine::Node* node = GetNode();
    if (!node->HasChanged()) return;
    // Reset here, since a flag left set would repeat the copy on later frames.
    node->SetHasChanged(false);
    Apply();
}

void RectTransformMatchSize::OnDisable() {
    _tracker.Clear();
    if (auto* rect = GetNode()->GetComponent<Engine::RectTransform>()) rect->RequestRebuild();
}

void RectTransformMatchSize::Apply() {
    Engine::RectTransform* target = _rectTransformToChange.Get();
    auto* own = GetNode()->GetComponent<Engine::RectTransform>();
    if (!target || !own || _applying) return;
    _applying = true;
    // Starts from an empty record, so an axis switched off since the last copy is no longer listed
    // as driven.
    _tracker.Clear();
    // Read once before either write, so a width change that resizes this rectangle in turn cannot
    // alter the height being copied.
    const Engine::Rect area = own->GetRect();
    if (_affectWidth) {
        _tracker.Add(*target, DrivenRectProperty::SizeDeltaX);
        RectTransformExtension::SetSizeWidth(*target, area.width);
    }
    if (_affectHeight) {
        _tracker.Add(*target, DrivenRectProperty::SizeDeltaY);
        RectTransformExtension::SetSizeHeight(*target, area.height);
    }
    _applying = false;
}

}  // namespace Framework::Display
