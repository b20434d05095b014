#pragma once
// Shows a sprite in the world, placed by its node: the sprite's pixels over its
// pixels-per-unit give the size in world units, its pivot sits on the node's
// origin. Tinted by the colour, mirrored about the pivot by the flips.
//   auto* renderer = node->AddComponent<SpriteRenderer>();
//   renderer->SetSprite(star);  renderer->SetColor({1, 0.8f, 0, 1});
#include "engine/effects/WorldRenderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

class SpriteRenderer : public WorldRenderer {
    ENGINE_TYPE(SpriteRenderer, WorldRenderer)

public:
    static void DescribeFields(Fields<SpriteRenderer>& fields);

    Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite) { _sprite = sprite; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    // The sprite's area in the node's own units (flips applied); empty without a sprite.
    Rect LocalRect() const;
    // The world box of the four corners; a zero-size box at the node without a sprite.
    Bounds GetBounds() const override;
    void Render(WorldDrawContext& context) override;

private:
    Ref<Sprite> _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
};

}  // namespace Engine
