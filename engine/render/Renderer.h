#pragma once
// Draws textured, tinted, alpha-blended triangles into the screen or into a
// RenderTexture, in the order the calls are made. Coordinates are pixels of the
// current target with the origin at its BOTTOM-LEFT corner and y going up, the
// same convention as texture rows and texture coordinates (v = 0 at the bottom).
//   renderer.Clear(Color::Black());
//   renderer.PushClip(Rect(0, 0, 32, 32));
//   renderer.DrawQuad(Rect(8, 8, 40, 40), Color(1, 0, 0, 0.5f), &texture);
//   renderer.PopClip();
//   renderer.Present();
// The Display makes the renderer; the same calls draw headless and windowed.
// On the software renderer texture coordinates are taken to whole texels; the
// off-screen screen draws pictures with its own rasteriser, pixel for pixel as SDL does.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Texture;

namespace Engine {

struct Vertex {
    Vector2 position;                   // pixels, origin bottom-left
    Color32 color{255, 255, 255, 255};  // multiplies the texture
    Vector2 uv;                         // 0..1 (clamped: no repeat), v = 0 at the bottom
};

// A CPU-side effect for Renderer::Blit: fills `destination` (already sized like
// the blit's destination) from `source`.
using BlitEffect = std::function<void(const Texture& source, Texture& destination)>;

// Which SDL renderer draws a window: the GPU one, or the software one that
// headless runs use (pixel for pixel the same as headless output).
enum class RendererKind { Accelerated, Software };

class Renderer {
public:
    // A renderer for a window; throws Error when SDL cannot make one.
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window, RendererKind kind);
    // A software renderer whose screen is an off-screen picture of the given size.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool IsOffscreen() const { return _surface != nullptr; }
    // Off-screen renderers only: a new, transparent screen of the given size.
    void ResizeOffscreen(int width, int height);

    // Size of the current target in pixels.
    int Width() const;
    int Height() const;

    // Fills the whole current target, whatever the clip rectangle.
    void Clear(Color color);

    // Draws triangles: three vertices each, or three indices each when `indices`
    // is given. A null texture draws the vertex colours alone. Throws
    // ArgumentError for a count that is not a multiple of three or an index out
    // of range, and InvalidOperationError for drawing a target into itself.
    void DrawTriangles(const TextureBase* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices = {});
    // A rectangle tinted by `tint`, showing `uvRect` of the texture.
    void DrawQuad(const Rect& rect, Color tint, const TextureBase* texture = nullptr,
                  const Rect& uvRect = Rect(0, 0, 1, 1));

    // Clip rectangles nest: each pushed one is intersected with the current one.
    // They belong to the current target.
    void PushClip(const Rect& rect);
    void PopClip();
    // The clip in effect on the current target (the whole target when none).
    Rect ClipRect() const;

    // Draws into `target` until the matching PopTarget.
    void PushTarget(RenderTexture& target);
    void PopTarget();

    // Shows the frame. Read pixels before presenting: afterwards a windowed
    // frame's contents are undefined.
    void Present();
    // Windows only: makes Present wait for the screen's vertical sync. False
    // when the renderer cannot (off-screen, or the driver refuses).
    bool SetVSync(bool enabled);

    // Reads the current target into `destination` (resized to fit; row 0 = bottom; applied).
    void ReadPixels(Texture& destination);
    void ReadPixels(RenderTexture& source, Texture& destination);
    std::unique_ptr<Texture> ReadFrame();
    // Writes the current target as a PNG file; a failure says why it could not be written.
    Result<void> SaveScreenshot(const std::string& path);

    // Copies `source` into `destination`, scaled to fit, replacing its contents.
    // With an effect the pixels pass through the CPU: the effect fills the
    // destination from the source picture.
    void Blit(const TextureBase& source, RenderTexture& destination, const BlitEffect& effect = nullptr);

    // Number of texture uploads made so far (one per Apply of a drawn texture).
    uint64_t UploadCount() const { return _uploadCount; }
    // Software renderer: triangles cut into four so far because the rasteriser
    // would overflow on them whole.
    uint64_t SplitCount() const { return _splitCount; }
    // Off-screen software renderer: triangles drawn so far by the renderer's own
    // rasteriser instead of SDL's sampler.
    uint64_t RasterizedCount() const { return _rasterizedCount; }

private:
    Renderer(SDL_Renderer* renderer, SDL_Surface* surface);

    struct ClipBox {
        int x = 0, y = 0, width = 0, height = 0;  // pixels, origin top-left (the GPU's)
    };
    struct TargetEntry {
        RenderTexture* texture = nullptr;  // null: the screen
        size_t clipBase = 0;
    };

    SDL_Texture* GpuTexture(const TextureBase& texture);
    SDL_Texture* UploadTexture(const Texture& texture);
    SDL_Texture* CreateTargetTexture(RenderTexture& texture);
    bool OwnsCopy(const TextureBase& texture) const;
    void BindCurrentTarget();
    void ApplyClip();
    ClipBox TargetBox() const;
    bool ClipIsEmpty() const;
    void RequireNotTarget(const TextureBase& texture) const;
    // The GPU picture to draw with (the white one for none), set up for blending; null when unusable.
    SDL_Texture* Prepare(const TextureBase* texture, bool blend);
    void DrawGeometry(const TextureBase* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices, bool blend);
    // Software renderer, untextured: draws the emitted triangles as rectangle
    // fills when they are upright rectangles in one colour; false (nothing
    // drawn) otherwise.
    bool FillRectangles();
    // Software renderer, untextured and opaque: one upright rectangle whose
    // colour changes from top to bottom only (a vertical gradient) is filled
    // row band by row band, each band one colour; false (nothing drawn) otherwise.
    bool FillVerticalGradient();
    // Software renderer, a Texture's GPU copy: draws the triangles as copies of
    // texel blocks when they are upright rectangles at the picture's own size;
    // false (nothing drawn) otherwise.
    bool CopyRectangles(SDL_Texture* gpu, const TextureBase& texture, std::span<const Vertex> vertices,
                        std::span<const int> indices);
    // Software renderer, a readable Texture: triangles whose corners all sample
    // one spot of a uniform patch (a rounded image's middle, a nine-slice's
    // centre) are drawn as untextured geometry in the texel's colour, in runs
    // that keep the triangles' order; false (nothing drawn) when there are none.
    bool DrawUniformRuns(const TextureBase& texture, std::span<const Vertex> vertices,
                         std::span<const int> indices, bool blend);
    // Off-screen software renderer, a Texture's copy drawn into the screen: draws
    // the emitted triangles with the renderer's own rasteriser, the same pixels
    // as SDL's sampler; false (nothing drawn) for other targets and pictures.
    bool RasterizeIntoScreen(SDL_Texture* gpu, bool blend);
    // Software renderer only: cuts triangles its rasteriser would overflow on.
    void EmitSafely(Vertex a, Vertex b, Vertex c, int depth);
    void Emit(Vertex a, Vertex b, Vertex c);

    // How the triangles being emitted map texel coordinates onto the GPU picture.
    struct Sampling {
        float gpuWidth = 1;
        float gpuHeight = 1;
        bool padded = false;  // a Texture's GPU copy, one texel wider and taller
    };

    SDL_Renderer* _renderer;
    SDL_Surface* _surface;                // an off-screen renderer's screen; null for a window
    std::vector<uint32_t> _screenPixels;  // the off-screen screen's pixels, rows from the top
    SDL_Texture* _white = nullptr;
    std::shared_ptr<detail::RendererLifetime> _lifetime;
    std::vector<TargetEntry> _targets;
    std::vector<ClipBox> _clips;
    std::vector<Vertex> _scratch;     // vertices in GPU coordinates, reused between draws
    std::vector<Vertex> _uniformRun;  // a run of DrawUniformRuns, reused between draws
    bool _drawingRun = false;
    std::vector<uint8_t> _readBuffer;
    std::vector<uint8_t> _uploadBuffer;
    bool _software = false;
    Sampling _sampling;
    uint64_t _uploadCount = 0;
    uint64_t _splitCount = 0;
    uint64_t _rasterizedCount = 0;
};

}  // namespace Engine
