#pragma once
// An off-screen picture the renderer draws into (camera pictures, blurred
// backdrops). Its pixels live on the GPU only: make it the renderer's target
// with Renderer::PushTarget, draw, pop, then draw it like any picture or read
// it back into a Texture with Renderer::ReadPixels.
#include "engine/render/TextureBase.h"

namespace Engine {

class RenderTexture : public TextureBase {
    ENGINE_TYPE(RenderTexture, TextureBase)

public:
    RenderTexture() = default;
    // Throws ArgumentError unless both sides are positive.
    RenderTexture(int width, int height);

    int Width() const override { return _width; }
    int Height() const override { return _height; }

    // True once a renderer made its GPU picture (on first use).
    bool IsCreated() const { return HasGpuCopy(); }
    // Discards the contents; the next use starts again from transparent black.
    // Not while it is the renderer's current target.
    void Release() { ReleaseGpuCopy(); }

private:
    int _width = 0;
    int _height = 0;
};

}  // namespace Engine
