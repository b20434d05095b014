#pragma once
// Base of what draws in the scene's world rather than in the interface (sprite
// renderers, particle systems): a sorting order, a material slot and a world
// bounding box. The world pass draws every enabled renderer through a camera.
//   renderer->GetMaterial()->SetFloat("_Hue", 30);  // an own copy: only this renderer changes
//   renderer->SetSharedMaterial(glow);                // swap: shared with whoever else uses it
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math3D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"

namespace Engine {

class Camera;

// An axis-aligned box in world units.
struct Bounds {
    Vector3 center;
    Vector3 size;

    Vector3 Extents() const { return size * 0.5f; }
    Vector3 Min() const { return center - Extents(); }
    Vector3 Max() const { return center + Extents(); }
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }
    // Grows the box to hold `point`.
    void Encapsulate(Vector3 point);
};

// One corner of a world triangle.
struct WorldVertex {
    Vector3 position;  // world units
    Color32 color{255, 255, 255, 255};
    Vector2 uv;  // 0..1 over the texture, v = 0 at the bottom
};

// Draws world triangles through one camera, with a material applied.
class WorldDrawContext {
public:
    WorldDrawContext(Renderer& renderer, const Camera& camera) : _renderer(renderer), _camera(camera) {}

    Renderer& GetRenderer() { return _renderer; }
    const Camera& GetCamera() const { return _camera; }
    // Three indices a triangle. The material may change the vertex colours and
    // the texture (see MaterialRendering); null draws them as they are.
    void Submit(const Material* material, const TextureBase* texture, std::span<const WorldVertex> vertices,
                std::span<const int> indices);

private:
    Renderer& _renderer;
    const Camera& _camera;
    std::vector<Vertex> _scratch;  // reused between submits
};

class WorldRenderer : public Component {
    ENGINE_TYPE(WorldRenderer, Component)

public:
    static void DescribeFields(Fields<WorldRenderer>& fields);

    // Lower orders draw first; equal orders draw the farthest first.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The material this renderer draws with: its own copy once it has one,
    // else the assigned (shared) one, which may be null.
    Material* SharedMaterial() const;
    // Assigns a material to share (swapping the one drawn); an own copy is dropped.
    void SetSharedMaterial(Material* material);
    // This renderer's own copy, made on first use from the shared material (a
    // default material when none is assigned), so changes to it touch no other renderer.
    Material* GetMaterial();
    // Assigning is the same as assigning a shared material.
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    bool HasOwnMaterial() const { return _ownMaterial != nullptr; }

    // What it covers in world units.
    virtual Bounds GetBounds() const = 0;
    // Draws itself; the world pass calls it only while active and enabled.
    virtual void Render(WorldDrawContext& context) = 0;

protected:
    Ref<Material> _material;
    int _sortingOrder = 0;

private:
    std::unique_ptr<Material> _ownMaterial;
};

}  // namespace Engine
