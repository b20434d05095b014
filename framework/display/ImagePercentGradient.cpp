/*
 * Start finds the image and hooks OnPercent to the observed percentage; every value reported from
 * then on becomes a gradient colour on that image, until OnDestroy disposes the observer.
 */
#include "framework/display/ImagePercentGradient.h"

#include "engine/scene/Node.h"

namespace Framework::Display {

void ImagePercentGradient::DescribeFields(Engine::Fields<ImagePercentGradient>& fields) {
    fields.Add<&ImagePercentGradient::_percent>("_percent")
        .Add<&ImagePercentGradient::_gradient>("_gradient");
}

void ImagePercentGradient::Start() {
    // Found before the listener is added, so a value reported while subscribing already has its
    // image.
    _image = GetNode()->GetComponent<Engine::Image>();
    _percent.AddListener<float>(
        Engine::Delegate<void(const float&)>::Bind<&ImagePercentGradient::OnPercent>(this));
}

void ImagePercentGradient::OnDestroy() {
    _percent.Dispose();
}

void ImagePercentGradient::OnPercent(const float& percent) {
    if (Engine::Image* image = _image.Get()) image->SetColor(_gradient.Evaluate(percent));
}

}  // namespace Framework::Display
