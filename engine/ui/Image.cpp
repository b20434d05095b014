/*
 * Turns a sprite, or a plain colour when there is none, into the vertices of an interface picture.
 * PopulateMesh settles the drawn area first, fitting it to the sprite's aspect if asked, then
 * picks a whole quad, a cut quad or a radial fan by the fill amount and method. Area and uv
 * rectangle are cut by the same share, so a partial fill uncovers the picture instead of squeezing
 * it. SetNativeSize works the other way, sizing the rectangle from the sprite through
 * PixelsPerUnit.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Image::DescribeFields(Fields<Image>& fields) {
    fields.Add<&Image::_sprite>("_sprite")
        .Add<&Image::_fillMethod>("_fillMethod")
        .Add<&Image::FillAmount, &Image::SetFillAmount>("_fillAmount")  // kept in 0..1
        .Add<&Image::_fillOrigin>("_fillOrigin")
        .Add<&Image::_fillClockwise>("_fillClockwise")
        .Add<&Image::_preserveAspect>("_preserveAspect");
}

float Image::PixelsPerUnit() const {
    const Sprite* sprite = GetSprite();
    if (!sprite) return 1;
    const Canvas* canvas = GetCanvas();
    // Without a canvas the reference is taken as 100. A sprite of 200 pixels per unit then gives
    // 2, and SetNativeSize makes a 400-pixel-wide sprite 200 units wide.
    float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100.0f;
    return reference > 0 ? sprite->PixelsPerUnit() / reference : 1.0f;
}

void Image::SetNativeSize() {
    const Sprite* sprite = GetSprite();
    RectTransform* rect = GetRectTransform();
    if (!sprite || !rect) return;
    rect->SetSize(sprite->NativeSize() / PixelsPerUnit());
}

const TextureBase* Image::MainTexture() const {
    const Sprite* sprite = GetSprite();
    return sprite ? sprite->GetTexture() : nullptr;
}

// Shrinks one side only, so the result stays inside the area; an empty picture or area comes back
// unchanged, which also avoids dividing by zero. The leftover is split by the pivot so that the
// pivot point stays where it was: a 200x100 picture in a 100x100 area with pivot 0.5 becomes 50
// high and moves up by 25.
Rect Image::FitPreservingAspect(const Rect& area, Vector2 pictureSize, Vector2 pivot) {
    if (pictureSize.x <= 0 || pictureSize.y <= 0 || area.width <= 0 || area.height <= 0) return area;
    float pictureAspect = pictureSize.x / pictureSize.y;
    float areaAspect = area.width / area.height;
    Rect fitted = area;
    if (pictureAspect > areaAspect) {
        fitted.height = area.width / pictureAspect;
        fitted.y += (area.height - fitted.height) * pivot.y;
    } else {
        fitted.width = area.height * pictureAspect;
        fitted.x += (area.width - fitted.width) * pivot.x;
    }
    return fitted;
}

void Image::PopulateMesh(UiMesh& mesh) const {
    // Cleared before the early returns, so a missing rectangle or a zero fill leaves an empty
    // mesh, not the previous picture.
    mesh.Clear();
    const RectTransform* rect = GetRectTransform();
    if (!rect) return;
    const Sprite* sprite = GetSprite();
    Rect area = rect->GetRect();
    Rect uv = sprite ? sprite->UvRect() : Rect(0, 0, 1, 1);
    if (_preserveAspect && sprite) area = FitPreservingAspect(area, sprite->NativeSize(), rect->Pivot());
    float amount = Mathf::Clamp01(_fillAmount);
    if (amount <= 0) return;
    Color32 color = VertexColor();
    // A full picture is one quad whatever the method; the cases below handle partial fills.
    if (amount >= 1) {
        mesh.AddQuad(area.Min(), area.Max(), color, uv);
        return;
    }
    switch (_fillMethod) {
        case FillMethod::Horizontal: {
            // An origin other than RIGHT fills from the left. With a width of 200 and an amount of
            // 0.25 the quad is 50 wide, and from the right it starts at xMax - 50, with u shifted
            // by the same share of the uv width.
            bool fromRight = _fillOrigin == FillOrigin::RIGHT;
            float width = area.width * amount;
            float uvWidth = uv.width * amount;
            float x = fromRight ? area.xMax() - width : area.xMin();
            float u = fromRight ? uv.xMax() - uvWidth : uv.xMin();
            mesh.AddQuad({x, area.yMin()}, {x + width, area.yMax()}, color,
                         Rect(u, uv.y, uvWidth, uv.height));
            break;
        }
        case FillMethod::Vertical: {
            bool fromTop = _fillOrigin == FillOrigin::TOP;
            float height = area.height * amount;
            float uvHeight = uv.height * amount;
            float y = fromTop ? area.yMax() - height : area.yMin();
            float v = fromTop ? uv.yMax() - uvHeight : uv.yMin();
            mesh.AddQuad({area.xMin(), y}, {area.xMax(), y + height}, color,
                         Rect(uv.x, v, uv.width, uvHeight));
            break;
        }
        case FillMethod::Radial360:
            AddRadialFill(mesh, area, uv, color);
            break;
    }
}

void Image::AddRadialFill(UiMesh& mesh, const Rect& area, const Rect& uv, Color32 color) const {
    // Worked out on the unit square and mapped onto the area and the uv rectangle:
    // a fan from the centre through the boundary points the sweep passes.
    static constexpr float START_DEGREES[] = {-90, 0, 90, 180};  // bottom, right, top, left
    // The origin is stored unchecked by its setter, so it is clamped here to stay inside the
    // table.
    float start = START_DEGREES[std::clamp(_fillOrigin, 0, 3)];
    float sweep = 360 * Mathf::Clamp01(_fillAmount);
    // Angles grow counter-clockwise with y up, hence -1 for clockwise.
    float direction = _fillClockwise ? -1.0f : 1.0f;
    auto boundary = [](float degrees) {
        float radians = degrees * Mathf::Deg2Rad;
        float c = std::cos(radians), s = std::sin(radians);
        // Dividing by the larger component stretches the ray until it touches the square's edge: 0
        // degrees gives (1, 0.5), 45 degrees gives (1, 1).
        float reach = 0.5f / std::max(std::fabs(c), std::fabs(s));
        return Vector2(0.5f + c * reach, 0.5f + s * reach);
    };
    // At most the start, the four corners and the end: fixed arrays keep a
    // redraw from allocating.
    std::array<Vector2, 6> points;
    size_t pointCount = 0;
    points[pointCount++] = boundary(start);
    std::array<float, 4> corners;
    size_t cornerCount = 0;
    // On the unit square the corners lie at these angles whatever the area's proportions. The
    // distance is measured from the start along the sweep: from the bottom, clockwise, the corner
    // at 225 is 45 degrees away and the one at 135 is 135 away, so a half fill passes both and
    // ends at the top.
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        float along = Mathf::Repeat360((corner - start) * direction);
        // A corner exactly at the end of the sweep is left out, since the end point already stands
        // there.
        if (!(along > 0 && along < sweep)) continue;
        // Kept in order as they come (there are at most four).
        size_t at = cornerCount++;
        // Insertion sort by distance; the loop's fixed corner order is not the sweep's order for
        // every start and direction, and an unsorted fan would fold over itself.
        for (; at > 0 && corners[at - 1] > along; --at) corners[at] = corners[at - 1];
        corners[at] = along;
    }
    for (size_t i = 0; i < cornerCount; ++i) points[pointCount++] = boundary(start + corners[i] * direction);
    points[pointCount++] = boundary(start + sweep * direction);

    auto vertex = [&](Vector2 unit) {
        return UiVertex{Vector3(area.x + unit.x * area.width, area.y + unit.y * area.height, 0),
                        color,
                        {uv.x + unit.x * uv.width, uv.y + unit.y * uv.height},
                        {}};
    };
    int centre = mesh.AddVertex(vertex({0.5f, 0.5f}));
    int previous = mesh.AddVertex(vertex(points[0]));
    // Neighbouring triangles share the centre and an edge vertex: the half fill above has 4
    // boundary points, giving 5 vertices and 3 triangles.
    for (size_t i = 1; i < pointCount; ++i) {
        int next = mesh.AddVertex(vertex(points[i]));
        mesh.AddTriangle(centre, previous, next);
        previous = next;
    }
}

}  // namespace Engine
