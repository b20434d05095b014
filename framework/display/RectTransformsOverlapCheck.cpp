/*
 * Compares two chosen rectangles on each update and publishes the answer as an observable flag.
 * The constructor registers the flag with false as its starting value, and Update sets it from
 * then on.
 */
#include "framework/display/RectTransformsOverlapCheck.h"

#include "framework/display/RectTransformExtension.h"

namespace Framework::Display {

RectTransformsOverlapCheck::RectTransformsOverlapCheck() {
    AddObservable("_overlap", _overlap, false);
}

void RectTransformsOverlapCheck::DescribeFields(Engine::Fields<RectTransformsOverlapCheck>& fields) {
    fields.Add<&RectTransformsOverlapCheck::_rectTransform1>("_rectTransform1")
        .Add<&RectTransformsOverlapCheck::_rectTransform2>("_rectTransform2");
}

void RectTransformsOverlapCheck::Update() {
    const Engine::RectTransform* first = _rectTransform1.Get();
    const Engine::RectTransform* second = _rectTransform2.Get();
    // While either rectangle is missing, the last published value stays as it was.
    if (!first || !second) return;
    _overlap->Set(RectTransformExtension::Overlaps(*first, *second));
}

}  // namespace Framework::Display
