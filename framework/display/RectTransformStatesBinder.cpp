/*
 * Writes the values of the applied case to a rectangle and its node, skipping those whose names
 * are not exposed. DescribeFields registers the value names, Start finds the target, and
 * OnProperties does the writing in a fixed order: position, rotation, scale, pivot, anchors, size,
 * then margins.
 */
#include "framework/display/RectTransformStatesBinder.h"

#include "engine/scene/Node.h"
#include "framework/display/RectTransformExtension.h"

namespace Framework::Display {

void RectTransformStatesBinderProperties::DescribeFields(
    Engine::Fields<RectTransformStatesBinderProperties>& fields) {
    using P = RectTransformStatesBinderProperties;
    // OnProperties passes these same strings to IsExposed, so a renamed field has to be changed in
    // both places.
    fields.Add<&P::AnchoredPositionX>("AnchoredPositionX")
        .Add<&P::AnchoredPositionY>("AnchoredPositionY")
        .Add<&P::RotationZ>("RotationZ")
        .Add<&P::ScaleX>("ScaleX")
        .Add<&P::ScaleY>("ScaleY")
        .Add<&P::PivotX>("PivotX")
        .Add<&P::PivotY>("PivotY")
        .Add<&P::AnchorMinX>("AnchorMinX")
        .Add<&P::AnchorMinY>("AnchorMinY")
        .Add<&P::AnchorMaxX>("AnchorMaxX")
        .Add<&P::AnchorMaxX_Observer>("AnchorMaxX_Observer")
        .Add<&P::AnchorMaxY>("AnchorMaxY")
        .Add<&P::Width>("Width")
        .Add<&P::Height>("Height")
        .Add<&P::LeftMargin>("LeftMargin")
        .Add<&P::RightMargin>("RightMargin")
        .Add<&P::TopMargin>("TopMargin")
        .Add<&P::BottomMargin>("BottomMargin");
}

void RectTransformStatesBinder::Start() {
    // A target that is already set is kept. The lookup precedes the base Start, so the target is
    // in place for whatever that call sets off.
    if (!_target) _target = GetNode()->GetComponent<Engine::RectTransform>();
    Super::Start();
}

void RectTransformStatesBinder::OnProperties(Properties& p) {
    // Looks again in case the target was not found earlier; if there is still none, the case is
    // left unapplied.
    if (!_target) _target = GetNode()->GetComponent<Engine::RectTransform>();
    Engine::RectTransform* target = _target.Get();
    if (!target) return;
    using X = RectTransformExtension;
    Engine::Node* node = target->GetNode();
    if (IsExposed("AnchoredPositionX")) X::SetAnchoredX(*target, p.AnchoredPositionX);
    if (IsExposed("AnchoredPositionY")) X::SetAnchoredY(*target, p.AnchoredPositionY);
    if (IsExposed("RotationZ")) {
        // The angles are read back so that only z is replaced and a tilt around x or y survives.
        const Engine::Vector3 angles = node->LocalEulerAngles();
        node->SetLocalEulerAngles({angles.x, angles.y, p.RotationZ});
    }
    if (IsExposed("ScaleX")) {
        const Engine::Vector3 scale = node->LocalScale();
        node->SetLocalScale({p.ScaleX, scale.y, scale.z});
    }
    if (IsExposed("ScaleY")) {
        // Read afresh because the ScaleX step may just have changed x; reusing a scale taken
        // before it would undo that write.
        const Engine::Vector3 scale = node->LocalScale();
        node->SetLocalScale({scale.x, p.ScaleY, scale.z});
    }
    if (IsExposed("PivotX")) X::SetPivotX(*target, p.PivotX);
    if (IsExposed("PivotY")) X::SetPivotY(*target, p.PivotY);
    if (IsExposed("AnchorMinX")) X::SetAnchorMinX(*target, p.AnchorMinX);
    if (IsExposed("AnchorMinY")) X::SetAnchorMinY(*target, p.AnchorMinY);
    if (IsExposed("AnchorMaxX")) X::SetAnchorMaxX(*target, p.AnchorMaxX);
    // Writes the same anchor as the step above, so with 0.5 authored and 0.8 observed the anchor
    // ends at 0.8. The observed value is read at the moment of this call.
    if (IsExposed("AnchorMaxX_Observer")) X::SetAnchorMaxX(*target, p.AnchorMaxX_Observer.GetValue<float>());
    if (IsExposed("AnchorMaxY")) X::SetAnchorMaxY(*target, p.AnchorMaxY);
    if (IsExposed("Width")) X::SetSizeWidth(*target, p.Width);
    if (IsExposed("Height")) X::SetSizeHeight(*target, p.Height);
    // Margins follow width and height, so where both are exposed on one axis the margin is applied
    // to the size just set.
    if (IsExposed("LeftMargin")) X::SetRectLeft(*target, p.LeftMargin);
    if (IsExposed("RightMargin")) X::SetRectRight(*target, p.RightMargin);
    if (IsExposed("TopMargin")) X::SetRectTop(*target, p.TopMargin);
    if (IsExposed("BottomMargin")) X::SetRectBottom(*target, p.BottomMargin);
}

}  // namespace Framework::Display
