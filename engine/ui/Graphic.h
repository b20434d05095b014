#pragma once
// Base of everything the interface draws: a colour, a material slot, whether it
// stops the pointer, and the mesh it builds in its node's space. The interface
// draws graphics depth first in sibling order, so later siblings cover earlier
// ones; the raycaster finds them in the opposite order.
//   class Badge : public Graphic { void PopulateMesh(UiMesh& mesh) const override { ... } };
// Components on the same node may change the mesh (IMeshModifier) or refuse
// pointer hits (IHitFilter).
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

class Camera;
class Canvas;
class Node;
class RectTransform;
struct GroupState;

// A component that changes the mesh of the graphic on its node before it is drawn.
class IMeshModifier {
    ENGINE_INTERFACE(IMeshModifier)
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(UiMesh& mesh) = 0;
};

// A component that decides whether a point inside the graphic on its node
// counts as a hit (for example only where the picture is not transparent).
// `camera` is the one the interface is seen through (null: see Camera).
class IHitFilter {
    ENGINE_INTERFACE(IHitFilter)
public:
    virtual ~IHitFilter() = default;
    virtual bool IsHit(Vector2 screenPoint, const Camera* camera) = 0;
};

// Where and how a graphic is drawn: the renderer, the camera of its canvas and
// the alpha its groups give it (clipping is already set on the renderer).
class UiDrawContext {
public:
    explicit UiDrawContext(Renderer& renderer) : _renderer(renderer) {}

    void SetView(const Camera* camera, float alpha) {
        _camera = camera;
        _alpha = alpha;
    }
    const Camera* GetCamera() const { return _camera; }
    float Alpha() const { return _alpha; }
    // Draws a mesh given in `node`'s space, through `material` when a material hook is set.
    void Submit(const Node& node, const UiMesh& mesh, const TextureBase* texture,
                const Object* material = nullptr);

    // Lets the module that knows materials apply one to a draw: it may change
    // the vertex colours (screen vertices) and returns the texture to draw.
    using MaterialHook = const TextureBase* (*)(Renderer& renderer, const Object& material,
                                                const TextureBase* texture, std::span<Vertex> vertices);
    static void SetMaterialHook(MaterialHook hook) { _materialHook = hook; }

private:
    Renderer& _renderer;
    const Camera* _camera = nullptr;
    float _alpha = 1;
    static inline MaterialHook _materialHook = nullptr;
};

class Graphic : public Component {
    ENGINE_TYPE(Graphic, Component)

public:
    static void DescribeFields(Fields<Graphic>& fields);

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // The material content assigns, shared with every graphic that names it;
    // drawing applies it through the material hook.
    Object* Material() const { return _material.Get(); }
    // Assigning drops an own copy (see SetOwnMaterial).
    void SetMaterial(Object* material) {
        _material = material;
        _ownMaterial.reset();
    }
    // A copy for this graphic alone (a hue shift on one image), drawn instead
    // of the assigned material until another is assigned; null: none.
    Engine::Material* OwnMaterial() const { return _ownMaterial.get(); }
    void SetOwnMaterial(std::unique_ptr<Engine::Material> material) { _ownMaterial = std::move(material); }
    // What drawing uses: the own copy, else the assigned material.
    Object* MaterialForRendering() const { return _ownMaterial ? _ownMaterial.get() : Material(); }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas on this node or above it.
    Canvas* GetCanvas() const;

    // True when the point lies inside the rectangle and every hit filter on
    // the node agrees.
    virtual bool HitTest(Vector2 screenPoint, const Camera* camera);

    // Builds the mesh in the node's space. The base fills the rectangle with the colour.
    virtual void PopulateMesh(UiMesh& mesh) const;
    virtual const TextureBase* MainTexture() const { return nullptr; }
    // Builds the mesh and lets the modifiers change it; the mesh is kept and
    // refilled next time, so steady frames allocate nothing.
    const UiMesh& BuildMesh();
    // Builds the mesh and draws it.
    virtual void Draw(UiDrawContext& context);

protected:
    Color32 VertexColor() const { return Color32::FromColor(_color); }

    Color _color = Color::White();
    Ref<Object> _material;
    bool _raycastTarget = true;

private:
    std::unique_ptr<Engine::Material> _ownMaterial;
    UiMesh _mesh;  // reused between frames
    // Looked up once: the interface asks for it for every graphic every frame.
    mutable Ref<Component> _rectTransform;
};

// A graphic that draws nothing and only receives pointer hits.
class HitGraphic : public Graphic {
    ENGINE_TYPE(HitGraphic, Graphic)

public:
    void PopulateMesh(UiMesh& mesh) const override { mesh.Clear(); }
    void Draw(UiDrawContext&) override {}
};

}  // namespace Engine
