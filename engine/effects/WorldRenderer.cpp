/*
 * Carries world triangles to the 2D renderer and manages the material slot. Submit resolves the
 * material, projects each vertex and passes the result on; depth is dropped there, so overlap
 * depends on the order of the calls. A renderer has an assigned material and perhaps an own copy,
 * and the copy wins.
 */
#include "engine/effects/WorldRenderer.h"

#include <algorithm>

#include "engine/effects/MaterialRendering.h"
#include "engine/ui/Camera.h"

namespace Engine {

void Bounds::Encapsulate(Vector3 point) {
    // A box from -1 to 1 on x that takes in x = 4 becomes -1 to 4, stored as centre 1.5 and size
    // 5.
    Vector3 min = Min(), max = Max();
    min = {std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)};
    max = {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)};
    *this = FromMinMax(min, max);
}

void WorldDrawContext::Submit(const Material* material, const TextureBase* texture,
                              std::span<const WorldVertex> vertices, std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    MaterialDraw draw = MaterialRendering::Resolve(_renderer, material, texture);
    bool changesColors = draw.ChangesVertices();
    // Clearing keeps the capacity, so later submits of similar size need no new allocation.
    _scratch.clear();
    _scratch.reserve(vertices.size());
    for (const WorldVertex& vertex : vertices) {
        Vector3 screen = _camera.WorldToScreenPoint(vertex.position);
        _scratch.push_back(
            {{screen.x, screen.y}, changesColors ? draw.Apply(vertex.color) : vertex.color, vertex.uv});
    }
    _renderer.DrawTriangles(draw.texture, _scratch, indices);
}

void WorldRenderer::DescribeFields(Fields<WorldRenderer>& fields) {
    fields.Add<&WorldRenderer::_material>("_material").Add<&WorldRenderer::_sortingOrder>("_sortingOrder");
}

Material* WorldRenderer::SharedMaterial() const {
    return _ownMaterial ? _ownMaterial.get() : _material.Get();
}

void WorldRenderer::SetSharedMaterial(Material* material) {
    // This frees the own copy, so a pointer from an earlier GetMaterial call is no longer valid.
    _ownMaterial.reset();
    _material = material;
}

Material* WorldRenderer::GetMaterial() {
    if (!_ownMaterial) {
        if (Material* shared = _material.Get()) {
            // _material keeps the assigned one; SharedMaterial returns the copy from now on.
            _ownMaterial = shared->Instantiate();
        } else {
            _ownMaterial = std::make_unique<Material>();
            _ownMaterial->SetName("Default (Instance)");
        }
    }
    return _ownMaterial.get();
}

}  // namespace Engine
