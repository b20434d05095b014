#include "framework/display/RoundedCornersImage.h"

#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace Framework::Display {

namespace {

// Corner cells take a quarter of the texture each; the middle line stretches.
constexpr float UV_GRID[4] = {0, 0.5f, 0.5f, 1};

}  // namespace

void RoundedCornersImage::DescribeFields(Engine::Fields<RoundedCornersImage>& fields) {
    fields.Add<&RoundedCornersImage::_angleSize>("AngleSize")
        .Add<&RoundedCornersImage::_topLeft>("topLeft")
        .Add<&RoundedCornersImage::_topRight>("topRight")
        .Add<&RoundedCornersImage::_bottomRight>("bottomRight")
        .Add<&RoundedCornersImage::_bottomLeft>("bottomLeft");
}

void RoundedCornersImage::PopulateMesh(Engine::UiMesh& mesh) const {
    const Engine::RectTransform* rect = GetRectTransform();
    if (!rect) {
        mesh.Clear();
        return;
    }
    const Engine::Sprite* sprite = GetSprite();
    // A sprite that is one cell of an atlas maps its cells into its own UV
    // rectangle; a whole-texture sprite (or none) spans 0..1.
    BuildRoundedMesh(mesh, rect->GetRect(), sprite ? sprite->UvRect() : Engine::Rect(0, 0, 1, 1));
}

void RoundedCornersImage::BuildRoundedMesh(Engine::UiMesh& mesh, const Engine::Rect& area,
                                           const Engine::Rect& uvLimits) const {
    // Sized once and written in place: the engine refills every drawn mesh
    // each frame, so this stays free of allocations and per-vertex pushes.
    mesh.vertices.resize(VERTEX_COUNT);
    mesh.indices.resize(static_cast<size_t>(VERTEX_COUNT / 4) * 6);
    const float a = _angleSize;
    const float xs[4] = {area.x, area.x + a, area.x + area.width - a, area.x + area.width};
    const float ys[4] = {area.y, area.y + a, area.y + area.height - a, area.y + area.height};
    const Engine::Vector3 normal{area.width, area.height, area.width != 0 ? area.height / area.width : 0};
    const Engine::Color32 color = VertexColor();
    const float toU = area.width != 0 ? uvLimits.width / area.width : 0;
    const float toV = area.height != 0 ? uvLimits.height / area.height : 0;
    float us[4], vs[4], u1s[4], v1s[4];
    for (int i = 0; i < 4; ++i) {
        us[i] = uvLimits.x + UV_GRID[i] * uvLimits.width;
        vs[i] = uvLimits.y + UV_GRID[i] * uvLimits.height;
        u1s[i] = uvLimits.x + (xs[i] - area.x) * toU;
        v1s[i] = uvLimits.y + (ys[i] - area.y) * toV;
    }
    const Engine::Vector2 centre{uvLimits.x + 0.5f * uvLimits.width, uvLimits.y + 0.5f * uvLimits.height};
    // Off corners by cell (column j, row k from the bottom).
    const bool square[3][3] = {
        {!_bottomLeft, false, !_topLeft}, {false, false, false}, {!_bottomRight, false, !_topRight}};
    Engine::UiVertex* vertex = mesh.vertices.data();
    int* triangle = mesh.indices.data();
    int first = 0;
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 3; ++k) {
            const bool flat = square[j][k];
            const float u0 = flat ? centre.x : us[j], u1 = flat ? centre.x : us[j + 1];
            const float v0 = flat ? centre.y : vs[k], v1 = flat ? centre.y : vs[k + 1];
            vertex[0] = {{xs[j], ys[k], 0}, color, {u0, v0}, {u1s[j], v1s[k]}};
            vertex[1] = {{xs[j], ys[k + 1], 0}, color, {u0, v1}, {u1s[j], v1s[k + 1]}};
            vertex[2] = {{xs[j + 1], ys[k + 1], 0}, color, {u1, v1}, {u1s[j + 1], v1s[k + 1]}};
            vertex[3] = {{xs[j + 1], ys[k], 0}, color, {u1, v0}, {u1s[j + 1], v1s[k]}};
            vertex += 4;
            triangle[0] = first;
            triangle[1] = first + 1;
            triangle[2] = first + 2;
            triangle[3] = first + 2;
            triangle[4] = first + 3;
            triangle[5] = first;
            triangle += 6;
            first += 4;
        }
    }
    mesh.normals.assign(VERTEX_COUNT, normal);
    mesh.tangents.assign(VERTEX_COUNT, DEFAULT_TANGENT);
}

}  // namespace Framework::Display
