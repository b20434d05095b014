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
    mesh.Clear();
    const Engine::RectTransform* rect = GetRectTransform();
    if (!rect) return;
    const Engine::Sprite* sprite = GetSprite();
    // A sprite that is one cell of an atlas maps its cells into its own UV
    // rectangle; a whole-texture sprite (or none) spans 0..1.
    BuildRoundedMesh(mesh, rect->GetRect(), sprite ? sprite->UvRect() : Engine::Rect(0, 0, 1, 1));
}

void RoundedCornersImage::BuildRoundedMesh(Engine::UiMesh& mesh, const Engine::Rect& area,
                                           const Engine::Rect& uvLimits) const {
    mesh.Clear();
    const float a = _angleSize;
    const float xs[4] = {area.x, area.x + a, area.x + area.width - a, area.x + area.width};
    const float ys[4] = {area.y, area.y + a, area.y + area.height - a, area.y + area.height};
    const Engine::Vector3 normal{area.width, area.height, area.width != 0 ? area.height / area.width : 0};
    const Engine::Color32 color = VertexColor();
    const Engine::Vector2 centre{uvLimits.x + 0.5f * uvLimits.width, uvLimits.y + 0.5f * uvLimits.height};
    const float toU = area.width != 0 ? uvLimits.width / area.width : 0;
    const float toV = area.height != 0 ? uvLimits.height / area.height : 0;
    // Off corners by cell (column j, row k from the bottom).
    const bool square[3][3] = {
        {!_bottomLeft, false, !_topLeft}, {false, false, false}, {!_bottomRight, false, !_topRight}};
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 3; ++k) {
            Engine::Rect uv;
            if (square[j][k]) {
                uv = Engine::Rect(centre.x, centre.y, 0, 0);
            } else {
                const float u0 = uvLimits.x + UV_GRID[j] * uvLimits.width;
                const float v0 = uvLimits.y + UV_GRID[k] * uvLimits.height;
                uv = Engine::Rect(u0, v0, (UV_GRID[j + 1] - UV_GRID[j]) * uvLimits.width,
                                  (UV_GRID[k + 1] - UV_GRID[k]) * uvLimits.height);
            }
            const size_t first = mesh.vertices.size();
            mesh.AddQuad({xs[j], ys[k]}, {xs[j + 1], ys[k + 1]}, color, uv);
            for (size_t i = first; i < first + 4; ++i) {
                Engine::UiVertex& vertex = mesh.vertices[i];
                vertex.uv1 = {uvLimits.x + (vertex.position.x - area.x) * toU,
                              uvLimits.y + (vertex.position.y - area.y) * toV};
            }
        }
    }
    mesh.normals.assign(mesh.vertices.size(), normal);
    mesh.tangents.assign(mesh.vertices.size(), DEFAULT_TANGENT);
}

}  // namespace Framework::Display
