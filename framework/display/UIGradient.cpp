/*
 * Recolours a UI mesh in place from where its vertices lie in their common bounding box.
 * ModifyMesh measures the box in one pass, then in a second turns every position into two
 * fractions, gets the gradient colour from ColorAt and combines it with the vertex's own colour
 * through Blend. The byte helpers work on one channel at a time and drop fractions instead of
 * rounding.
 */
#include "framework/display/UIGradient.h"

#include <algorithm>

namespace Framework::Display {

namespace {

// Expects t in 0..1, which keeps the result between a and b; 255 to 0 at t 0.5 gives 127.5, stored
// as 127.
uint8_t LerpByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t);
}

Engine::Color32 LerpColor(Engine::Color32 a, Engine::Color32 b, float t) {
    return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t), LerpByte(a.a, b.a, t)};
}

// Treats 255 as one, so it leaves the other factor unchanged: 128 and 255 give 128, 128 and 128
// give 64. The product is computed as int and cannot overflow a byte before the division.
uint8_t Product(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(a * b / 255);
}

// The sum is an int, so 200 + 100 is capped to 255 instead of wrapping to 44.
uint8_t Sum(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(std::min(a + b, 255));
}

}  // namespace

void UIGradient::DescribeFields(Engine::Fields<UIGradient>& fields) {
    fields.Add<&UIGradient::_topLeftColor>("_topLeftColor")
        .Add<&UIGradient::_topRightColor>("_topRightColor")
        .Add<&UIGradient::_bottomLeftColor>("_bottomLeftColor")
        .Add<&UIGradient::_bottomRightColor>("_bottomRightColor")
        .Add<&UIGradient::_blendMode>("blendMode");
}

Engine::Color32 UIGradient::ColorAt(float tx, float ty) const {
    const Engine::Color32 top = LerpColor(_topLeftColor, _topRightColor, tx);
    const Engine::Color32 bottom = LerpColor(_bottomLeftColor, _bottomRightColor, tx);
    return LerpColor(bottom, top, ty);
}

Engine::Color32 UIGradient::Blend(BlendMode mode, Engine::Color32 o, Engine::Color32 g) {
    switch (mode) {
        case BlendMode::Multiply:
            return {Product(o.r, g.r), Product(o.g, g.g), Product(o.b, g.b), Product(o.a, g.a)};
        case BlendMode::Additive:
            return {Sum(o.r, g.r), Sum(o.g, g.g), Sum(o.b, g.b), Product(o.a, g.a)};
        case BlendMode::None:
            break;
    }
    // None ends up here, as would a stored value outside the enumeration.
    return {g.r, g.g, g.b, Product(o.a, g.a)};
}

void UIGradient::ModifyMesh(Engine::UiMesh& mesh) {
    if (mesh.vertices.empty()) return;
    float minX = mesh.vertices[0].position.x, maxX = minX;
    float minY = mesh.vertices[0].position.y, maxY = minY;
    for (const Engine::UiVertex& vertex : mesh.vertices) {
        minX = std::min(minX, vertex.position.x);
        maxX = std::max(maxX, vertex.position.x);
        minY = std::min(minY, vertex.position.y);
        maxY = std::max(maxY, vertex.position.y);
    }
    const float width = maxX - minX;
    const float height = maxY - minY;
    for (Engine::UiVertex& vertex : mesh.vertices) {
        // A flat box has no direction to blend along: its one edge takes the first colour.
        const float tx = width > 0 ? (vertex.position.x - minX) / width : 0;
        const float ty = height > 0 ? (vertex.position.y - minY) / height : 0;
        vertex.color = Blend(_blendMode, vertex.color, ColorAt(tx, ty));
    }
}

}  // namespace Framework::Display
