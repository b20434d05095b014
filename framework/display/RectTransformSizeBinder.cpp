/*
 * Passes float values from two observers on to the size of the node's own rectangle. Start finds
 * the rectangle and attaches a listener to each observer, the handlers write the values that
 * arrive, and OnDestroy disposes both observers.
 */
#include "framework/display/RectTransformSizeBinder.h"

#include "engine/scene/Node.h"
#include "framework/display/RectTransformExtension.h"

namespace Framework::Display {

void RectTransformSizeBinder::DescribeFields(Engine::Fields<RectTransformSizeBinder>& fields) {
    fields.Add<&RectTransformSizeBinder::_width>("_width").Add<&RectTransformSizeBinder::_height>("_height");
}

void RectTransformSizeBinder::Start() {
    _rectTransform = GetNode()->GetComponent<Engine::RectTransform>();
    _attaching = true;
    _width.AddListener<float>(
        Engine::Delegate<void(const float&)>::Bind<&RectTransformSizeBinder::OnWidth>(this));
    _height.AddListener<float>(
        Engine::Delegate<void(const float&)>::Bind<&RectTransformSizeBinder::OnHeight>(this));
    _attaching = false;
}

void RectTransformSizeBinder::OnDestroy() {
    _width.Dispose();
    _height.Dispose();
}

void RectTransformSizeBinder::OnWidth(const float& width) {
    Engine::RectTransform* rect = _rectTransform.Get();
    // Drops the call made while the listeners are being attached, and also a value that arrives
    // when there is no rectangle to size.
    if (_attaching || !rect) return;
    RectTransformExtension::SetSizeWidth(*rect, width);
}

void RectTransformSizeBinder::OnHeight(const float& height) {
    Engine::RectTransform* rect = _rectTransform.Get();
    if (_attaching || !rect) return;
    RectTransformExtension::SetSizeHeight(*rect, height);
}

}  // namespace Framework::Display
