#pragma once
// An interface picture: a sprite (a rectangle of a texture, possibly one cell of
// an atlas) stretched over the node's rectangle and tinted by the colour; a
// plain coloured rectangle without one. The fill amount shows part of it,
// growing from one edge (horizontal, vertical) or sweeping round the centre
// (radial); preserve-aspect fits it inside the rectangle without distortion.
//   image->SetSprite(sprite);  image->SetFillMethod(FillMethod::Radial360);  image->SetFillAmount(0.25f);
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top.
// Radial360: Bottom, Right, Top, Left (the edge whose middle the sweep starts from).
struct FillOrigin {
    static constexpr int LEFT = 0;
    static constexpr int RIGHT = 1;
    static constexpr int BOTTOM = 0;
    static constexpr int TOP = 1;
    static constexpr int RADIAL_BOTTOM = 0;
    static constexpr int RADIAL_RIGHT = 1;
    static constexpr int RADIAL_TOP = 2;
    static constexpr int RADIAL_LEFT = 3;
};

class Image : public Graphic {
    ENGINE_TYPE(Image, Graphic)

public:
    static void DescribeFields(Fields<Image>& fields);

    Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite) { _sprite = sprite; }
    // 0..1 (values outside are clamped).
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    int GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    // Sprite pixels per canvas unit: the sprite's pixels per unit over the
    // canvas's reference pixels per unit (1 without a sprite).
    float PixelsPerUnit() const;
    // Sizes the rectangle to the sprite's pixels at PixelsPerUnit (nothing without a sprite).
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh) const override;
    const TextureBase* MainTexture() const override;

    // The part of `area` the picture covers once its aspect is kept (placed by `pivot`).
    static Rect FitPreservingAspect(const Rect& area, Vector2 pictureSize, Vector2 pivot);

private:
    void AddRadialFill(UiMesh& mesh, const Rect& area, const Rect& uv, Color32 color) const;

    Ref<Sprite> _sprite;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

}  // namespace Engine

ENGINE_ENUM(Engine::FillMethod, Horizontal, Vertical, Radial360)
