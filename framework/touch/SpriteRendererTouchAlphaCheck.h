#pragma once
// Lets touches through the transparent parts of a world sprite: asked for the
// touch manager that should take a touch landing on its node, it answers its own
// node's manager where the sprite is opaque, else the manager of the next sprite
// under the pointer (nearest first) that is opaque there:
//   TouchManager* target = check->GetHitTouchManager(manager);  // null: nobody
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/effects/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/serialize/FieldTable.h"
#include "framework/touch/TouchManager.h"

namespace Framework::Touch {

class SpriteRendererTouchAlphaCheck : public Engine::Component {
    ENGINE_TYPE(SpriteRendererTouchAlphaCheck, Engine::Component)

public:
    static constexpr float ALPHA_THRESHOLD = 0.2f;

    static void DescribeFields(Engine::Fields<SpriteRendererTouchAlphaCheck>& fields);

    // True when the point (the node's local units) is on a transparent pixel of the
    // sprite, or off the sprite. False without a renderer, sprite or texture, and
    // for a texture that cannot be read (then every point counts as opaque).
    bool IsAlphaPixel(Engine::Vector2 localPosition);
    TouchManager* GetHitTouchManager(TouchManager* touchManager);

protected:
    void Start() override;

private:
    Engine::SpriteRenderer* FindRenderer();

    Engine::Ref<Engine::SpriteRenderer> _renderer;
    bool _looked = false;
    bool _unreadableWarned = false;
};

}  // namespace Framework::Touch
