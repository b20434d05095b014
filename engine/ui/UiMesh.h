#pragma once
// The triangles an interface graphic draws, in its node's own space. Graphics
// fill one when they draw; mesh modifiers on the node may change it before it
// reaches the renderer.
//   mesh.AddQuad({-50, -50}, {50, 50}, Color32{255, 0, 0, 255}, Rect(0, 0, 1, 1));
#include <vector>

#include "engine/core/Math3D.h"

namespace Engine {

struct UiVertex {
    Vector3 position;  // the node's own space
    Color32 color{255, 255, 255, 255};
    Vector2 uv;   // 0..1 over the texture, v = 0 at the bottom
    Vector2 uv1;  // a second set for effects; not drawn
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<int> indices;  // three per triangle
    // Optional per-vertex side channels for materials that shape a picture
    // procedurally (rounded corners read the rectangle's size here). Either is
    // empty or holds one entry per vertex; neither is drawn.
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;

    void Clear() {
        vertices.clear();
        indices.clear();
        normals.clear();
        tangents.clear();
    }
    bool Empty() const { return indices.empty(); }
    int AddVertex(const UiVertex& vertex) {
        vertices.push_back(vertex);
        return static_cast<int>(vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    // Four vertices from `min` to `max` (bottom-left, top-left, top-right,
    // bottom-right) and the triangles (0, 1, 2) and (2, 3, 0).
    void AddQuad(Vector2 min, Vector2 max, Color32 color, const Rect& uv);
};

inline void UiMesh::AddQuad(Vector2 min, Vector2 max, Color32 color, const Rect& uv) {
    // Grown in place rather than pushed one by one: graphics refill their
    // meshes every frame, so this is on the interface's hot path.
    const size_t first = vertices.size();
    vertices.resize(first + 4);
    UiVertex* quad = vertices.data() + first;
    quad[0] = {Vector3(min.x, min.y, 0), color, {uv.xMin(), uv.yMin()}, {}};
    quad[1] = {Vector3(min.x, max.y, 0), color, {uv.xMin(), uv.yMax()}, {}};
    quad[2] = {Vector3(max.x, max.y, 0), color, {uv.xMax(), uv.yMax()}, {}};
    quad[3] = {Vector3(max.x, min.y, 0), color, {uv.xMax(), uv.yMin()}, {}};
    const int index = static_cast<int>(first);
    const size_t at = indices.size();
    indices.resize(at + 6);
    int* triangles = indices.data() + at;
    triangles[0] = index;
    triangles[1] = index + 1;
    triangles[2] = index + 2;
    triangles[3] = index + 2;
    triangles[4] = index + 3;
    triangles[5] = index;
}

}  // namespace Engine
