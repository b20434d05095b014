#pragma once
// What the renderer can draw from: a picture with a size, a filter mode and a
// GPU copy that the renderer makes on first use. `Texture` keeps its pixels in
// CPU memory; `RenderTexture` is drawn into by the renderer itself.
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"

struct SDL_Texture;

namespace Engine {

class Renderer;

enum class FilterMode { Point, Bilinear, Trilinear };

namespace detail {
// Lives as long as one renderer; a GPU copy made by that renderer is only
// touched while its renderer lives, because destroying a renderer frees them all.
struct RendererLifetime {};
}  // namespace detail

class TextureBase : public Object {
    ENGINE_TYPE(TextureBase, Object)

public:
    TextureBase() = default;
    ~TextureBase() override;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    FilterMode GetFilterMode() const { return _filterMode; }
    void SetFilterMode(FilterMode mode) { _filterMode = mode; }

protected:
    // Drops the GPU copy (its contents are lost); the next use makes a new one.
    void ReleaseGpuCopy();
    bool HasGpuCopy() const { return _gpu.texture != nullptr && !_gpu.owner.expired(); }

private:
    friend class Renderer;

    struct GpuCopy {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<detail::RendererLifetime> owner;
        uint64_t uploadedVersion = 0;
        int width = 0;
        int height = 0;
        int scaleMode = -1;
    };

    mutable GpuCopy _gpu;  // a cache of the picture, so drawing a const picture may fill it
    FilterMode _filterMode = FilterMode::Bilinear;
};

}  // namespace Engine
