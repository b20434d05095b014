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

    void Clear() {
        vertices.clear();
        indices.clear();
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
    int first = static_cast<int>(vertices.size());
    vertices.push_back({Vector3(min.x, min.y, 0), color, {uv.xMin(), uv.yMin()}, {}});
    vertices.push_back({Vector3(min.x, max.y, 0), color, {uv.xMin(), uv.yMax()}, {}});
    vertices.push_back({Vector3(max.x, max.y, 0), color, {uv.xMax(), uv.yMax()}, {}});
    vertices.push_back({Vector3(max.x, min.y, 0), color, {uv.xMax(), uv.yMin()}, {}});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

}  // namespace Engine
