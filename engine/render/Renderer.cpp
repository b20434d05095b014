#include "engine/render/Renderer.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/TriangleRasterizer.h"

namespace Engine {
namespace {

static_assert(sizeof(Color32) == sizeof(SDL_Color) && offsetof(Color32, r) == offsetof(SDL_Color, r) &&
                  offsetof(Color32, a) == offsetof(SDL_Color, a),
              "vertex colours are handed to SDL as they are");

// Off-screen pictures use the software renderer's native format, which its
// blending routines handle fastest; pictures from memory keep their RGBA order.
constexpr Uint32 TARGET_FORMAT = SDL_PIXELFORMAT_ARGB8888;
constexpr Uint32 TEXTURE_FORMAT = SDL_PIXELFORMAT_RGBA32;

SDL_ScaleMode ScaleModeOf(FilterMode mode) {
    switch (mode) {
        case FilterMode::Point:
            return SDL_ScaleModeNearest;
        case FilterMode::Bilinear:
            return SDL_ScaleModeLinear;
        case FilterMode::Trilinear:
            return SDL_ScaleModeBest;
    }
    return SDL_ScaleModeLinear;
}

// With a mip chain and the Trilinear filter, the level whose texels come
// closest to one a screen pixel without going below it (the one above, where
// the ratio falls between two).
const TextureBase* MipToSample(const TextureBase* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) {
    const auto* picture = dynamic_cast<const Texture*>(texture);
    if (!picture || picture->MipCount() == 1 || picture->GetFilterMode() != FilterMode::Trilinear)
        return texture;
    const size_t count = indices.empty() ? vertices.size() : indices.size();
    double screenArea = 0, texelArea = 0;
    const double width = picture->Width(), height = picture->Height();
    for (size_t i = 0; i + 2 < count; i += 3) {
        auto at = [&](size_t k) -> const Vertex& {
            return vertices[indices.empty() ? k : static_cast<size_t>(indices[k])];
        };
        const Vertex &a = at(i), &b = at(i + 1), &c = at(i + 2);
        screenArea +=
            std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                      static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x));
        texelArea += std::fabs(static_cast<double>(b.uv.x - a.uv.x) * (c.uv.y - a.uv.y) -
                               static_cast<double>(b.uv.y - a.uv.y) * (c.uv.x - a.uv.x)) *
                     width * height;
    }
    if (screenArea <= 0 || texelArea <= screenArea) return texture;
    const int level = static_cast<int>(std::floor(0.5 * std::log2(texelArea / screenArea)));
    return &picture->MipLevel(std::clamp(level, 0, picture->MipCount() - 1));
}

Color32 ClearColorOf(Color color) {
    return Color32::FromColor(color);
}

}  // namespace

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window, RendererKind kind) {
    ENGINE_ASSERT(window, "a window renderer needs a window");
    // No vertical sync to begin with: the frame loop paces itself (SetVSync).
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_Renderer* renderer = nullptr;
    if (kind == RendererKind::Accelerated) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) Log::Warning("No accelerated renderer ({}); drawing in software", SDL_GetError());
    }
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) throw Error(fmt::format("Cannot create a renderer: {}", SDL_GetError()));
    return std::unique_ptr<Renderer>(new Renderer(renderer, nullptr));
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw ArgumentError(fmt::format("Screen size must be positive: {}x{}", width, height));
    }
    // The software renderer draws into the surface it is bound to, whose pixels
    // the renderer's own rasteriser writes as well; the pixels live in
    // `_screenPixels`, so the screen changes size without remaking the renderer.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, TARGET_FORMAT);
    if (!surface) throw Error(fmt::format("Cannot create an off-screen surface: {}", SDL_GetError()));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        throw Error(fmt::format("Cannot create a software renderer: {}", SDL_GetError()));
    }
    std::unique_ptr<Renderer> result(new Renderer(renderer, surface));
    result->_screenPixels = std::move(pixels);  // the buffer moves, the surface's pointer stays valid
    return result;
}

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : _renderer(renderer), _surface(surface), _lifetime(std::make_shared<detail::RendererLifetime>()) {
    SDL_RendererInfo info;
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    _white = SDL_CreateTexture(_renderer, TEXTURE_FORMAT, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!_white) {
        const std::string error = SDL_GetError();
        SDL_DestroyRenderer(_renderer);
        if (_surface) SDL_FreeSurface(_surface);
        throw Error(fmt::format("Cannot create the renderer's white texture: {}", error));
    }
    const Color32 white{255, 255, 255, 255};
    SDL_UpdateTexture(_white, nullptr, &white, 4);
    SDL_SetTextureBlendMode(_white, SDL_BLENDMODE_BLEND);
    _targets.push_back({});
    BindCurrentTarget();
}

Renderer::~Renderer() {
    // Pictures still holding GPU copies see the renderer gone and leave them be:
    // destroying the renderer frees every texture it made.
    _lifetime.reset();
    // Destroying a software renderer while a target is bound leaks the target's surface.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

void Renderer::ResizeOffscreen(int width, int height) {
    ENGINE_ASSERT(_surface, "only an off-screen renderer has a screen picture to resize");
    if (width <= 0 || height <= 0) {
        throw ArgumentError(fmt::format("Screen size must be positive: {}x{}", width, height));
    }
    if (width == _surface->w && height == _surface->h) return;
    SDL_RenderFlush(_renderer);
    // The bound surface takes the new pixels in place: the renderer reads its
    // size and rows from it on every draw. The new screen starts transparent.
    _screenPixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    _surface->pixels = _screenPixels.data();
    _surface->w = width;
    _surface->h = height;
    _surface->pitch = width * 4;
    SDL_SetClipRect(_surface, nullptr);
    // The screen's viewport is taken from the surface while the screen is bound.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetViewport(_renderer, nullptr);
    // Clip rectangles of the old screen do not fit the new one.
    if (_targets.size() == 1) _clips.clear();
    BindCurrentTarget();
}

int Renderer::Width() const {
    if (const RenderTexture* target = _targets.back().texture) return target->Width();
    if (_surface) return _surface->w;
    int width = 0;
    SDL_GetRendererOutputSize(_renderer, &width, nullptr);
    return width;
}

int Renderer::Height() const {
    if (const RenderTexture* target = _targets.back().texture) return target->Height();
    if (_surface) return _surface->h;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, nullptr, &height);
    return height;
}

void Renderer::Clear(Color color) {
    const Color32 clear = ClearColorOf(color);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer);
}

void Renderer::DrawTriangles(const TextureBase* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) {
    DrawGeometry(texture, vertices, indices, true);
}

void Renderer::DrawQuad(const Rect& rect, Color tint, const TextureBase* texture, const Rect& uvRect) {
    const Color32 color = Color32::FromColor(tint);
    const Vertex quad[4] = {
        {{rect.xMin(), rect.yMin()}, color, {uvRect.xMin(), uvRect.yMin()}},
        {{rect.xMax(), rect.yMin()}, color, {uvRect.xMax(), uvRect.yMin()}},
        {{rect.xMax(), rect.yMax()}, color, {uvRect.xMax(), uvRect.yMax()}},
        {{rect.xMin(), rect.yMax()}, color, {uvRect.xMin(), uvRect.yMax()}},
    };
    static constexpr int QUAD_INDICES[6] = {0, 1, 2, 2, 3, 0};
    DrawGeometry(texture, quad, QUAD_INDICES, true);
}

void Renderer::DrawGeometry(const TextureBase* texture, std::span<const Vertex> vertices,
                            std::span<const int> indices, bool blend) {
    const size_t count = indices.empty() ? vertices.size() : indices.size();
    if (count % 3 != 0) {
        throw ArgumentError(fmt::format("Triangles need a multiple of three {}, not {}",
                                        indices.empty() ? "vertices" : "indices", count));
    }
    for (int index : indices) {
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            throw ArgumentError(
                fmt::format("Vertex index {} is out of range (0..{})", index, vertices.size()));
        }
    }
    if (texture) RequireNotTarget(*texture);
    if (count == 0 || ClipIsEmpty()) return;
    texture = MipToSample(texture, vertices, indices);
    if (_software && texture && !_drawingRun && DrawUniformRuns(*texture, vertices, indices, blend)) return;
    SDL_Texture* gpu = Prepare(texture, blend);
    if (!gpu) return;
    // Vertex colours alone tint geometry.
    SDL_SetTextureColorMod(gpu, 255, 255, 255);
    SDL_SetTextureAlphaMod(gpu, 255);

    const int width = texture ? texture->Width() : 1;
    const int height = texture ? texture->Height() : 1;
    const bool padded = texture && dynamic_cast<const Texture*>(texture) != nullptr;
    if (_software && padded && CopyRectangles(gpu, *texture, vertices, indices)) return;
    _sampling = {static_cast<float>(width + (padded ? 1 : 0)), static_cast<float>(height + (padded ? 1 : 0)),
                 padded};

    // From here on positions are GPU pixels (rows from the top) and uv holds
    // texel coordinates of the picture (rows from the top as well).
    const float targetHeight = static_cast<float>(Height());
    auto toGpu = [&](const Vertex& in) {
        return Vertex{{in.position.x, targetHeight - in.position.y},
                      in.color,
                      {in.uv.x * static_cast<float>(width), (1.0f - in.uv.y) * static_cast<float>(height)}};
    };
    _scratch.clear();
    _scratch.reserve(count);
    for (size_t i = 0; i < count; i += 3) {
        auto at = [&](size_t k) {
            return toGpu(vertices[indices.empty() ? k : static_cast<size_t>(indices[k])]);
        };
        if (_software) {
            EmitSafely(at(i), at(i + 1), at(i + 2), 0);
        } else {
            Emit(at(i), at(i + 1), at(i + 2));
        }
    }
    if (_scratch.empty()) return;
    if (_software && texture && RasterizeIntoScreen(gpu, blend)) return;
    // Untextured geometry goes to SDL without a texture: the software renderer
    // then fills spans with the vertex colour (and takes aligned rectangles as
    // filled rectangles) instead of sampling the white texture per pixel, which
    // is many times slower for the same picture. It blends by the draw blend mode.
    // Blending an opaque colour gives the colour itself, so opaque untextured
    // geometry is written without reading the target, which halves its cost.
    SDL_Texture* drawn = gpu;
    if (!texture && _software) {
        drawn = nullptr;
        const bool opaque = std::all_of(_scratch.begin(), _scratch.end(),
                                        [](const Vertex& vertex) { return vertex.color.a == 255; });
        SDL_SetRenderDrawBlendMode(_renderer, blend && !opaque ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        // Translucent fills blend with other rounding than the rasteriser: those stay triangles.
        if (opaque && (FillRectangles() || FillVerticalGradient())) return;
    }
    constexpr int STRIDE = static_cast<int>(sizeof(Vertex));
    const int result =
        SDL_RenderGeometryRaw(_renderer, drawn, &_scratch[0].position.x, STRIDE,
                              reinterpret_cast<const SDL_Color*>(&_scratch[0].color), STRIDE,
                              &_scratch[0].uv.x, STRIDE, static_cast<int>(_scratch.size()), nullptr, 0, 0);
    if (result != 0) Log::Warning("Drawing {} triangles failed: {}", count / 3, SDL_GetError());
}

namespace {

// The colour every sampler gives at `uv`: the 2 x 2 texels around it agree, so
// nearest and bilinear picks alike read it. False when they differ.
bool UniformTexel(const Texture& picture, Vector2 uv, Color32& texel) {
    const float x = uv.x * static_cast<float>(picture.Width()) - 0.5f;
    const float y = uv.y * static_cast<float>(picture.Height()) - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    texel = picture.GetPixel(x0, y0);
    return picture.GetPixel(x0 + 1, y0) == texel && picture.GetPixel(x0, y0 + 1) == texel &&
           picture.GetPixel(x0 + 1, y0 + 1) == texel;
}

uint8_t Modulate(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

}  // namespace

bool Renderer::DrawUniformRuns(const TextureBase& texture, std::span<const Vertex> vertices,
                               std::span<const int> indices, bool blend) {
    const auto* picture = dynamic_cast<const Texture*>(&texture);
    if (!picture || !picture->IsReadable() || picture->Width() == 0 || picture->Height() == 0) return false;
    const size_t count = indices.empty() ? vertices.size() : indices.size();
    auto corner = [&](size_t k) -> const Vertex& {
        return vertices[indices.empty() ? k : static_cast<size_t>(indices[k])];
    };
    auto uniform = [&](size_t first, Color32& texel) {
        const Vertex &a = corner(first), &b = corner(first + 1), &c = corner(first + 2);
        return a.uv == b.uv && a.uv == c.uv && UniformTexel(*picture, a.uv, texel);
    };
    Color32 texel;
    size_t first = 0;
    while (first < count && !uniform(first, texel)) first += 3;
    if (first == count) return false;

    struct RunScope {
        bool& flag;
        explicit RunScope(bool& f) : flag(f) { flag = true; }
        ~RunScope() { flag = false; }
    } scope(_drawingRun);
    size_t start = 0;
    while (start < count) {
        size_t end = start;
        if (uniform(start, texel)) {
            _uniformRun.clear();
            while (end < count && uniform(end, texel)) {
                for (size_t k = end; k < end + 3; ++k) {
                    Vertex vertex = corner(k);
                    vertex.color = {Modulate(vertex.color.r, texel.r), Modulate(vertex.color.g, texel.g),
                                    Modulate(vertex.color.b, texel.b), Modulate(vertex.color.a, texel.a)};
                    vertex.uv = {0, 0};
                    _uniformRun.push_back(vertex);
                }
                end += 3;
            }
            DrawGeometry(nullptr, _uniformRun, {}, blend);
        } else {
            while (end < count && !uniform(end, texel)) end += 3;
            if (indices.empty()) {
                DrawGeometry(&texture, vertices.subspan(start, end - start), {}, blend);
            } else {
                DrawGeometry(&texture, vertices, indices.subspan(start, end - start), blend);
            }
        }
        start = end;
    }
    return true;
}

namespace {

// The screen box of a rectangle's six corners: left, right, top, bottom.
struct Box {
    float left, right, top, bottom;
};
Box CornerBounds(const Vertex* corners) {
    Box box{corners[0].position.x, corners[0].position.x, corners[0].position.y, corners[0].position.y};
    for (int k = 1; k < 6; ++k) {
        box.left = std::min(box.left, corners[k].position.x);
        box.right = std::max(box.right, corners[k].position.x);
        box.top = std::min(box.top, corners[k].position.y);
        box.bottom = std::max(box.bottom, corners[k].position.y);
    }
    return box;
}

// Whether two triangles make an upright rectangle showing its picture mirrored
// (or upside down). SDL takes such a pair as one flipped copy of a block of
// texels, which picks texels otherwise than its triangles do.
bool IsMirroredRectangle(const Vertex* corners) {
    const Box bounds = CornerBounds(corners);
    float left = bounds.left, right = bounds.right, top = bounds.top, bottom = bounds.bottom;
    if (!(left < right && top < bottom)) return false;
    float leftU = 0, rightU = 0, topV = 0, bottomV = 0;
    for (int k = 0; k < 6; ++k) {
        const Vertex& corner = corners[k];
        const bool atLeft = corner.position.x == left, atTop = corner.position.y == top;
        if ((!atLeft && corner.position.x != right) || (!atTop && corner.position.y != bottom)) return false;
        (atLeft ? leftU : rightU) = corner.uv.x;
        (atTop ? topV : bottomV) = corner.uv.y;
    }
    return leftU > rightU || topV > bottomV;
}

}  // namespace

// SDL's software sampler divides out two texel coordinates (and four colour
// channels) per pixel through its general pixel-format code, the frame's main
// cost; the rasteriser reaches the same pixels by stepping along each row. It
// needs the pixels of both pictures, so it draws a picture's copy into the
// off-screen screen, and leaves render textures on either side to SDL.
bool Renderer::RasterizeIntoScreen(SDL_Texture* gpu, bool blend) {
    if (!_surface || _targets.back().texture || !_sampling.padded) return false;
    for (size_t first = 0; first + 6 <= _scratch.size(); first += 3) {
        if (IsMirroredRectangle(&_scratch[first])) return false;
    }
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(gpu, nullptr, &texels, &pitch) != 0) return false;
    // Whatever SDL still holds queued lands first.
    SDL_RenderFlush(_renderer);
    TriangleRasterizer::Target target{static_cast<uint8_t*>(_surface->pixels),
                                      _surface->pitch,
                                      _surface->w,
                                      _surface->h,
                                      0,
                                      0,
                                      _surface->w,
                                      _surface->h};
    if (_clips.size() > _targets.back().clipBase) {
        const ClipBox& clip = _clips.back();
        target.clipLeft = clip.x;
        target.clipTop = clip.y;
        target.clipRight = clip.x + clip.width;
        target.clipBottom = clip.y + clip.height;
    }
    const TriangleRasterizer::Picture picture{static_cast<const uint8_t*>(texels), pitch,
                                              static_cast<int>(_sampling.gpuWidth),
                                              static_cast<int>(_sampling.gpuHeight)};
    // Corners go to whole texels and half pixels the way SDL takes them: toward zero.
    auto corner = [&](const Vertex& vertex) {
        return TriangleRasterizer::Corner{static_cast<int>(vertex.position.x) * 2,
                                          static_cast<int>(vertex.position.y) * 2,
                                          static_cast<int>(vertex.uv.x * _sampling.gpuWidth),
                                          static_cast<int>(vertex.uv.y * _sampling.gpuHeight), vertex.color};
    };
    const auto blending = blend ? TriangleRasterizer::Blending::Blend : TriangleRasterizer::Blending::Replace;
    for (size_t first = 0; first + 2 < _scratch.size(); first += 3) {
        const TriangleRasterizer::Corner corners[3] = {corner(_scratch[first]), corner(_scratch[first + 1]),
                                                       corner(_scratch[first + 2])};
        TriangleRasterizer::Draw(picture, corners, target, blending);
        ++_rasterizedCount;
    }
    SDL_UnlockTexture(gpu);
    return true;
}

namespace {

// Corners the software rasteriser takes without cutting (see EmitSafely).
bool InReach(float value) {
    return std::fabs(value) < 8192;
}

// The pixels an upright rectangle's two triangles cover on the software
// renderer, which takes each corner to whole pixels toward zero first.
SDL_Rect PixelBox(float left, float top, float right, float bottom) {
    const int x0 = static_cast<int>(left), y0 = static_cast<int>(top);
    return {x0, y0, static_cast<int>(right) - x0, static_cast<int>(bottom) - y0};
}

}  // namespace

// The software renderer fills triangles span by span, and takes only some
// pairs of them for a rectangle (those whose second triangle holds the top-left
// and bottom-right corners), filling those with blending on even when the
// colour is opaque. An opaque upright rectangle in one colour, the most common
// interface geometry (panels, backdrops, buttons), covers exactly the pixels of
// a rectangle fill without blending, which is many times faster.
bool Renderer::FillVerticalGradient() {
    if (_scratch.size() != 6) return false;
    const Vertex* corners = _scratch.data();
    const Box bounds = CornerBounds(corners);
    float left = bounds.left, right = bounds.right, top = bounds.top, bottom = bounds.bottom;
    if (!(left < right && top < bottom) || !InReach(left) || !InReach(right) || !InReach(top) ||
        !InReach(bottom)) {
        return false;
    }
    // Every corner on the box, the same colour along each edge row, and the two
    // triangles covering the box once (they leave out opposite corners).
    Color32 upper{}, lower{};
    bool seenUpper = false, seenLower = false;
    int missing[2];
    for (int triangle = 0; triangle < 2; ++triangle) {
        int taken = 0;
        for (int k = 0; k < 3; ++k) {
            const Vertex& corner = corners[triangle * 3 + k];
            const bool atRight = corner.position.x == right;
            const bool atBottom = corner.position.y == bottom;
            if ((!atRight && corner.position.x != left) || (!atBottom && corner.position.y != top))
                return false;
            Color32& edge = atBottom ? lower : upper;
            bool& seen = atBottom ? seenLower : seenUpper;
            if (seen && std::memcmp(&edge, &corner.color, sizeof edge) != 0) return false;
            edge = corner.color;
            seen = true;
            taken |= 1 << ((atRight ? 1 : 0) | (atBottom ? 2 : 0));
        }
        if (std::popcount(static_cast<unsigned>(taken)) != 3) return false;
        missing[triangle] = std::countr_zero(static_cast<unsigned>(~taken & 0xF));
    }
    if ((missing[0] ^ missing[1]) != 3 || !seenUpper || !seenLower) return false;
    const SDL_Rect box = PixelBox(left, top, right, bottom);
    if (box.w <= 0 || box.h <= 0) return true;
    // Each row takes the colour at its pixel centre; rows of one colour are one fill.
    auto rowColor = [&](int row) {
        const float t = std::clamp((static_cast<float>(row) + 0.5f - top) / (bottom - top), 0.0f, 1.0f);
        auto mix = [t](uint8_t a, uint8_t b) {
            return static_cast<uint8_t>(
                std::lround(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t));
        };
        return Color32{mix(upper.r, lower.r), mix(upper.g, lower.g), mix(upper.b, lower.b), 255};
    };
    int bandStart = box.y;
    Color32 band = rowColor(box.y);
    for (int row = box.y + 1; row <= box.y + box.h; ++row) {
        const bool last = row == box.y + box.h;
        const Color32 color = last ? band : rowColor(row);
        if (!last && std::memcmp(&color, &band, sizeof color) == 0) continue;
        const SDL_Rect fill{box.x, bandStart, box.w, row - bandStart};
        SDL_SetRenderDrawColor(_renderer, band.r, band.g, band.b, 255);
        if (SDL_RenderFillRect(_renderer, &fill) != 0)
            Log::Warning("Filling a band failed: {}", SDL_GetError());
        bandStart = row;
        band = color;
    }
    return true;
}

bool Renderer::FillRectangles() {
    constexpr size_t MAX_RECTANGLES = 8;
    if (_scratch.empty() || _scratch.size() % 6 != 0 || _scratch.size() > 6 * MAX_RECTANGLES) return false;
    SDL_Rect rectangles[MAX_RECTANGLES];
    const Color32 color = _scratch[0].color;
    int count = 0;
    for (size_t first = 0; first < _scratch.size(); first += 6) {
        const Vertex* corners = &_scratch[first];
        const float left = std::min({corners[0].position.x, corners[1].position.x, corners[2].position.x});
        const float right = std::max({corners[0].position.x, corners[1].position.x, corners[2].position.x});
        const float top = std::min({corners[0].position.y, corners[1].position.y, corners[2].position.y});
        const float bottom = std::max({corners[0].position.y, corners[1].position.y, corners[2].position.y});
        if (!(left < right && top < bottom) || !InReach(left) || !InReach(right) || !InReach(top) ||
            !InReach(bottom)) {
            return false;
        }
        // Each triangle takes three of the four corners (bit 0: right, bit 1:
        // bottom); the two leave out opposite corners, so together they cover
        // the rectangle once.
        int missing[2];
        for (int triangle = 0; triangle < 2; ++triangle) {
            int taken = 0;
            for (int k = 0; k < 3; ++k) {
                const Vertex& corner = corners[triangle * 3 + k];
                if (std::memcmp(&corner.color, &color, sizeof color) != 0) return false;
                const bool atRight = corner.position.x == right;
                const bool atBottom = corner.position.y == bottom;
                if ((!atRight && corner.position.x != left) || (!atBottom && corner.position.y != top))
                    return false;
                taken |= 1 << ((atRight ? 1 : 0) | (atBottom ? 2 : 0));
            }
            if (std::popcount(static_cast<unsigned>(taken)) != 3) return false;
            missing[triangle] = std::countr_zero(static_cast<unsigned>(~taken & 0xF));
        }
        if ((missing[0] ^ missing[1]) != 3) return false;
        const SDL_Rect pixels = PixelBox(left, top, right, bottom);
        if (pixels.w > 0 && pixels.h > 0) rectangles[count++] = pixels;
    }
    if (count == 0) return true;
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    if (SDL_RenderFillRects(_renderer, rectangles, count) != 0) {
        Log::Warning("Filling {} rectangles failed: {}", count, SDL_GetError());
    }
    return true;
}

namespace {

// One upright rectangle of a picture drawn from two triangles, in GPU pixels
// and texels (rows from the top).
struct CopiedRectangle {
    SDL_Rect source;
    SDL_Rect destination;
    Color32 color;
};

bool IsWhole(float value) {
    return value == std::floor(value) && std::fabs(value) < 1 << 24;
}

// Whether the six corners (two triangles) are an upright rectangle in one
// colour showing an upright rectangle of whole texels the same way round (no
// mirroring, no turn), and which. `toGpu` maps a corner to
// GPU pixels and texels.
template <class ToGpu>
bool AsCopiedRectangle(const Vertex* const corners[6], ToGpu&& toGpu, CopiedRectangle& rectangle) {
    Vertex gpu[6];
    for (int k = 0; k < 6; ++k) gpu[k] = toGpu(*corners[k]);
    const float left = std::min({gpu[0].position.x, gpu[1].position.x, gpu[2].position.x});
    const float right = std::max({gpu[0].position.x, gpu[1].position.x, gpu[2].position.x});
    const float top = std::min({gpu[0].position.y, gpu[1].position.y, gpu[2].position.y});
    const float bottom = std::max({gpu[0].position.y, gpu[1].position.y, gpu[2].position.y});
    if (!(left < right && top < bottom) || !InReach(left) || !InReach(right) || !InReach(top) ||
        !InReach(bottom)) {
        return false;
    }
    // Texel coordinates of the left/right columns and top/bottom rows, from the first corner on each.
    float texel[4];
    bool seen[4] = {false, false, false, false};
    int missing[2];
    for (int triangle = 0; triangle < 2; ++triangle) {
        int taken = 0;
        for (int k = 0; k < 3; ++k) {
            const Vertex& corner = gpu[triangle * 3 + k];
            if (std::memcmp(&corner.color, &gpu[0].color, sizeof corner.color) != 0) return false;
            const bool atRight = corner.position.x == right;
            const bool atBottom = corner.position.y == bottom;
            if ((!atRight && corner.position.x != left) || (!atBottom && corner.position.y != top))
                return false;
            const int column = atRight ? 1 : 0;
            const int row = atBottom ? 3 : 2;
            for (auto [slot, value] : {std::pair{column, corner.uv.x}, std::pair{row, corner.uv.y}}) {
                if (!seen[slot]) {
                    texel[slot] = value;
                    seen[slot] = true;
                } else if (texel[slot] != value) {
                    return false;
                }
            }
            taken |= 1 << ((atRight ? 1 : 0) | (atBottom ? 2 : 0));
        }
        if (std::popcount(static_cast<unsigned>(taken)) != 3) return false;
        missing[triangle] = std::countr_zero(static_cast<unsigned>(~taken & 0xF));
    }
    if ((missing[0] ^ missing[1]) != 3) return false;
    for (float value : texel) {
        if (!IsWhole(value)) return false;
    }
    if (!(texel[0] < texel[1] && texel[2] < texel[3])) return false;
    // The rasteriser takes corners to whole pixels toward zero; the block must
    // then be the texels' own size, each pixel showing one texel (a stretched
    // picture is sampled otherwise).
    const int x0 = static_cast<int>(left), y0 = static_cast<int>(top);
    const int x1 = static_cast<int>(right), y1 = static_cast<int>(bottom);
    if (texel[1] - texel[0] != static_cast<float>(x1 - x0) ||
        texel[3] - texel[2] != static_cast<float>(y1 - y0))
        return false;
    rectangle.source = {static_cast<int>(texel[0]), static_cast<int>(texel[2]), x1 - x0, y1 - y0};
    rectangle.destination = {x0, y0, x1 - x0, y1 - y0};
    rectangle.color = gpu[0].color;
    return true;
}

}  // namespace

// Pictures drawn upright at their own size (icons, glyphs, sprites) are, on
// the software renderer, copies of a block of texels: blitting the
// block skips the triangle sampler's per-pixel texture walk.
bool Renderer::CopyRectangles(SDL_Texture* gpu, const TextureBase& texture, std::span<const Vertex> vertices,
                              std::span<const int> indices) {
    constexpr size_t MAX_RECTANGLES = 64;
    const size_t count = indices.empty() ? vertices.size() : indices.size();
    if (count == 0 || count % 6 != 0 || count > 6 * MAX_RECTANGLES) return false;
    const float targetHeight = static_cast<float>(Height());
    const float width = static_cast<float>(texture.Width());
    const float height = static_cast<float>(texture.Height());
    auto toGpu = [&](const Vertex& in) {
        return Vertex{{in.position.x, targetHeight - in.position.y},
                      in.color,
                      {in.uv.x * width, (1.0f - in.uv.y) * height}};
    };
    // Checked whole first, so a draw is either copied or left to the triangles.
    CopiedRectangle rectangles[MAX_RECTANGLES];
    const size_t quads = count / 6;
    for (size_t quad = 0; quad < quads; ++quad) {
        const Vertex* corners[6];
        for (size_t k = 0; k < 6; ++k) {
            const size_t at = quad * 6 + k;
            corners[k] = &vertices[indices.empty() ? at : static_cast<size_t>(indices[at])];
        }
        if (!AsCopiedRectangle(corners, toGpu, rectangles[quad])) return false;
    }
    for (size_t quad = 0; quad < quads; ++quad) {
        const CopiedRectangle& rectangle = rectangles[quad];
        SDL_SetTextureColorMod(gpu, rectangle.color.r, rectangle.color.g, rectangle.color.b);
        SDL_SetTextureAlphaMod(gpu, rectangle.color.a);
        if (SDL_RenderCopy(_renderer, gpu, &rectangle.source, &rectangle.destination) != 0) {
            Log::Warning("Copying a picture failed: {}", SDL_GetError());
        }
    }
    SDL_SetTextureColorMod(gpu, 255, 255, 255);
    SDL_SetTextureAlphaMod(gpu, 255);
    return true;
}

// SDL's software rasteriser keeps fixed-point cross products and "texel
// coordinate × twice the area" in 32 bits; past that it reads outside the
// picture. Triangles that would get there are cut into four until they fit,
// and pieces wholly off the target are dropped so huge ones do not multiply.
void Renderer::EmitSafely(Vertex a, Vertex b, Vertex c, int depth) {
    constexpr int MAX_DEPTH = 12;
    constexpr float MAX_COORDINATE = 8192;
    constexpr double PRODUCT_LIMIT = 1 << 30;
    const float targetWidth = static_cast<float>(Width());
    const float targetHeight = static_cast<float>(Height());
    // A NaN or infinite corner fails every comparison below, so the triangle would
    // be neither dropped nor ever fit and would be cut to the last level:
    // treat it as off-screen.
    auto finite = [](const Vertex& v) {
        return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.uv.x) &&
               std::isfinite(v.uv.y);
    };
    if (!finite(a) || !finite(b) || !finite(c)) return;
    const float minX = std::min({a.position.x, b.position.x, c.position.x});
    const float maxX = std::max({a.position.x, b.position.x, c.position.x});
    const float minY = std::min({a.position.y, b.position.y, c.position.y});
    const float maxY = std::max({a.position.y, b.position.y, c.position.y});
    if (maxX < 0 || maxY < 0 || minX > targetWidth || minY > targetHeight) return;

    // The overflowing product uses the last vertex's texel coordinates: put the
    // smallest last (the winding does not matter to the rasteriser).
    auto reach = [](const Vertex& v) { return std::max(std::fabs(v.uv.x), std::fabs(v.uv.y)) + 2; };
    if (reach(a) < reach(c) && reach(a) <= reach(b)) {
        std::swap(a, c);
    } else if (reach(b) < reach(c)) {
        std::swap(b, c);
    }
    const double fixedArea =
        4.0 * std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                        static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x));
    const bool fits =
        fixedArea * reach(c) < PRODUCT_LIMIT &&
        std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY)}) < MAX_COORDINATE;
    if (fits) {
        Emit(a, b, c);
        return;
    }
    if (depth == MAX_DEPTH) return;  // cannot be drawn safely; leaving it out beats a wild read
    ++_splitCount;
    auto middle = [](const Vertex& p, const Vertex& q) {
        auto channel = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
        return Vertex{(p.position + q.position) / 2,
                      {channel(p.color.r, q.color.r), channel(p.color.g, q.color.g),
                       channel(p.color.b, q.color.b), channel(p.color.a, q.color.a)},
                      (p.uv + q.uv) / 2};
    };
    const Vertex ab = middle(a, b);
    const Vertex bc = middle(b, c);
    const Vertex ca = middle(c, a);
    EmitSafely(a, ab, ca, depth + 1);
    EmitSafely(ab, b, bc, depth + 1);
    EmitSafely(ca, bc, c, depth + 1);
    EmitSafely(ab, bc, ca, depth + 1);
}

void Renderer::Emit(Vertex a, Vertex b, Vertex c) {
    Vertex* corners[3] = {&a, &b, &c};
    // SDL takes texture coordinates in 0..1 only, so pictures do not repeat.
    float bias = 0;
    if (_software) {
        // The software sampler takes whole texels per corner and then pulls the
        // largest back by one, which would squeeze the picture by a texel. A
        // Texture's GPU copy has a spare texel row and column, so the largest
        // corners can be pushed out by one to undo that, and the sampler still
        // reads inside the copy.
        for (Vertex* corner : corners) corner->uv = {std::round(corner->uv.x), std::round(corner->uv.y)};
        if (_sampling.padded) {
            const float maxU = std::max({a.uv.x, b.uv.x, c.uv.x});
            const float minU = std::min({a.uv.x, b.uv.x, c.uv.x});
            const float maxV = std::max({a.uv.y, b.uv.y, c.uv.y});
            const float minV = std::min({a.uv.y, b.uv.y, c.uv.y});
            for (Vertex* corner : corners) {
                if (maxU > minU && corner->uv.x == maxU) corner->uv.x += 1;
                if (maxV > minV && corner->uv.y == maxV) corner->uv.y += 1;
            }
        } else {
            // Without a spare texel, a triangle whose corners all sit on the far
            // edge would be sampled one texel past it.
            const float lastU = _sampling.gpuWidth - 1;
            const float lastV = _sampling.gpuHeight - 1;
            if (a.uv.x == b.uv.x && b.uv.x == c.uv.x) {
                for (Vertex* corner : corners) corner->uv.x = std::min(corner->uv.x, lastU);
            }
            if (a.uv.y == b.uv.y && b.uv.y == c.uv.y) {
                for (Vertex* corner : corners) corner->uv.y = std::min(corner->uv.y, lastV);
            }
        }
        // A little way into the texel, so truncation lands on it.
        bias = 0.25f;
    }
    for (Vertex* corner : corners) {
        corner->uv = {Mathf::Clamp01((corner->uv.x + bias) / _sampling.gpuWidth),
                      Mathf::Clamp01((corner->uv.y + bias) / _sampling.gpuHeight)};
        _scratch.push_back(*corner);
    }
}

SDL_Texture* Renderer::Prepare(const TextureBase* texture, bool blend) {
    SDL_Texture* gpu = texture ? GpuTexture(*texture) : _white;
    if (!gpu) return nullptr;
    SDL_SetTextureBlendMode(gpu, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (texture && texture->_gpu.scaleMode != static_cast<int>(texture->GetFilterMode())) {
        SDL_SetTextureScaleMode(gpu, ScaleModeOf(texture->GetFilterMode()));
        texture->_gpu.scaleMode = static_cast<int>(texture->GetFilterMode());
    }
    return gpu;
}

bool Renderer::ClipIsEmpty() const {
    if (_clips.size() <= _targets.back().clipBase) return false;
    const ClipBox& clip = _clips.back();
    return clip.width <= 0 || clip.height <= 0;
}

void Renderer::RequireNotTarget(const TextureBase& texture) const {
    if (&texture == _targets.back().texture) {
        throw InvalidOperationError(
            fmt::format("RenderTexture '{}' cannot be drawn into itself", texture.Name()));
    }
}

bool Renderer::OwnsCopy(const TextureBase& texture) const {
    const auto& owner = texture._gpu.owner;
    return texture._gpu.texture && !owner.expired() && !owner.owner_before(_lifetime) &&
           !_lifetime.owner_before(owner);
}

SDL_Texture* Renderer::GpuTexture(const TextureBase& texture) {
    if (const auto* picture = dynamic_cast<const Texture*>(&texture)) return UploadTexture(*picture);
    auto& target = const_cast<RenderTexture&>(static_cast<const RenderTexture&>(texture));
    if (OwnsCopy(target)) return target._gpu.texture;
    return CreateTargetTexture(target);
}

SDL_Texture* Renderer::UploadTexture(const Texture& texture) {
    const int width = texture.Width();
    const int height = texture.Height();
    if (width == 0 || height == 0) return nullptr;
    auto& gpu = texture._gpu;
    if (!OwnsCopy(texture) || gpu.width != width || gpu.height != height) {
        // A copy made by another renderer (or of another size) is replaced.
        const_cast<Texture&>(texture).ReleaseGpuCopy();
        // The software renderer's copies are streaming ones, whose texels its own
        // rasteriser reads through a lock (a static copy cannot be locked).
        SDL_Texture* created = SDL_CreateTexture(
            _renderer, TEXTURE_FORMAT, _software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
            width + 1, height + 1);
        if (!created) {
            Log::Warning("Cannot create a {}x{} texture for '{}': {}", width, height, texture.Name(),
                         SDL_GetError());
            return nullptr;
        }
        gpu.texture = created;
        gpu.owner = _lifetime;
        gpu.width = width;
        gpu.height = height;
    } else if (gpu.uploadedVersion == texture.AppliedVersion()) {
        return gpu.texture;
    }
    // Texture rows are stored bottom first, GPU rows top first (as a
    // RenderTexture's are). The copy repeats the last column and the bottom row
    // once more, so sampling just past the picture's edge reads the edge.
    const size_t pictureRow = static_cast<size_t>(width) * 4;
    const size_t gpuRow = pictureRow + 4;
    _uploadBuffer.resize(gpuRow * static_cast<size_t>(height + 1));
    const auto* rows = reinterpret_cast<const uint8_t*>(texture.Data());
    for (int row = 0; row < height; ++row) {
        uint8_t* out = _uploadBuffer.data() + gpuRow * static_cast<size_t>(height - 1 - row);
        std::memcpy(out, rows + pictureRow * static_cast<size_t>(row), pictureRow);
        std::memcpy(out + pictureRow, out + pictureRow - 4, 4);
    }
    std::memcpy(_uploadBuffer.data() + gpuRow * static_cast<size_t>(height),
                _uploadBuffer.data() + gpuRow * static_cast<size_t>(height - 1), gpuRow);
    if (SDL_UpdateTexture(gpu.texture, nullptr, _uploadBuffer.data(), static_cast<int>(gpuRow)) != 0) {
        Log::Warning("Uploading texture '{}' failed: {}", texture.Name(), SDL_GetError());
    }
    gpu.uploadedVersion = texture.AppliedVersion();
    ++_uploadCount;
    return gpu.texture;
}

SDL_Texture* Renderer::CreateTargetTexture(RenderTexture& texture) {
    texture.ReleaseGpuCopy();
    SDL_Texture* created = SDL_CreateTexture(_renderer, TARGET_FORMAT, SDL_TEXTUREACCESS_TARGET,
                                             texture.Width(), texture.Height());
    if (!created) {
        Log::Warning("Cannot create a {}x{} render texture for '{}': {}", texture.Width(), texture.Height(),
                     texture.Name(), SDL_GetError());
        return nullptr;
    }
    auto& gpu = texture._gpu;
    gpu.texture = created;
    gpu.owner = _lifetime;
    gpu.width = texture.Width();
    gpu.height = texture.Height();
    // A new target's contents are undefined on some GPUs; start transparent.
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, created);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    SDL_SetRenderTarget(_renderer, previous);
    ApplyClip();
    return created;
}

void Renderer::BindCurrentTarget() {
    SDL_Texture* target = nullptr;
    if (RenderTexture* texture = _targets.back().texture) target = GpuTexture(*texture);
    if (SDL_SetRenderTarget(_renderer, target) != 0) {
        Log::Warning("Cannot switch the render target: {}", SDL_GetError());
    }
    ApplyClip();
}

Renderer::ClipBox Renderer::TargetBox() const {
    return {0, 0, Width(), Height()};
}

void Renderer::ApplyClip() {
    if (_clips.size() > _targets.back().clipBase) {
        const ClipBox& clip = _clips.back();
        const SDL_Rect rect{clip.x, clip.y, clip.width, clip.height};
        SDL_RenderSetClipRect(_renderer, &rect);
    } else {
        SDL_RenderSetClipRect(_renderer, nullptr);
    }
}

void Renderer::PushClip(const Rect& rect) {
    const int height = Height();
    const int left = static_cast<int>(std::lround(rect.xMin()));
    const int right = static_cast<int>(std::lround(rect.xMax()));
    const int bottom = static_cast<int>(std::lround(rect.yMin()));
    const int top = static_cast<int>(std::lround(rect.yMax()));
    const ClipBox outer = _clips.size() > _targets.back().clipBase ? _clips.back() : TargetBox();
    // Intersect in GPU coordinates (origin top-left).
    const int x0 = std::max(left, outer.x);
    const int y0 = std::max(height - top, outer.y);
    const int x1 = std::min(right, outer.x + outer.width);
    const int y1 = std::min(height - bottom, outer.y + outer.height);
    _clips.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    ApplyClip();
}

void Renderer::PopClip() {
    ENGINE_ASSERT(_clips.size() > _targets.back().clipBase, "PopClip without a matching PushClip");
    _clips.pop_back();
    ApplyClip();
}

Rect Renderer::ClipRect() const {
    const ClipBox box = _clips.size() > _targets.back().clipBase ? _clips.back() : TargetBox();
    return {static_cast<float>(box.x), static_cast<float>(Height() - box.y - box.height),
            static_cast<float>(box.width), static_cast<float>(box.height)};
}

void Renderer::PushTarget(RenderTexture& target) {
    _targets.push_back({&target, _clips.size()});
    BindCurrentTarget();
}

void Renderer::PopTarget() {
    ENGINE_ASSERT(_targets.size() > 1, "PopTarget without a matching PushTarget");
    // Clips left pushed on the target end with it.
    _clips.resize(_targets.back().clipBase);
    _targets.pop_back();
    BindCurrentTarget();
}

void Renderer::Present() {
    // A fault that skipped a PopTarget or PopClip must not spoil every later frame.
    if (_targets.size() != 1 || !_clips.empty()) {
        Log::Error("Frame ended with {} render targets and {} clip rectangles still pushed",
                   _targets.size() - 1, _clips.size());
        _targets.resize(1);
        _clips.clear();
        BindCurrentTarget();
    }
    if (_surface) {
        SDL_RenderFlush(_renderer);
    } else {
        SDL_RenderPresent(_renderer);
    }
}

bool Renderer::SetVSync(bool enabled) {
    if (_surface) return false;
    return SDL_RenderSetVSync(_renderer, enabled ? 1 : 0) == 0;
}

void Renderer::ReadPixels(Texture& destination) {
    const int width = Width();
    const int height = Height();
    if (destination.Width() != width || destination.Height() != height) destination.Resize(width, height);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    _readBuffer.resize(rowBytes * static_cast<size_t>(height));
    if (SDL_RenderReadPixels(_renderer, nullptr, TEXTURE_FORMAT, _readBuffer.data(),
                             static_cast<int>(rowBytes)) != 0) {
        Log::Warning("Reading the frame back failed: {}", SDL_GetError());
        return;
    }
    auto* out = reinterpret_cast<uint8_t*>(destination.MutableData());
    for (int row = 0; row < height; ++row) {
        std::memcpy(out + rowBytes * static_cast<size_t>(height - 1 - row),
                    _readBuffer.data() + rowBytes * static_cast<size_t>(row), rowBytes);
    }
    destination.Apply();
}

void Renderer::ReadPixels(RenderTexture& source, Texture& destination) {
    PushTarget(source);
    ReadPixels(destination);
    PopTarget();
}

std::unique_ptr<Texture> Renderer::ReadFrame() {
    auto frame = std::make_unique<Texture>(Width(), Height());
    ReadPixels(*frame);
    return frame;
}

Result<void> Renderer::SaveScreenshot(const std::string& path) {
    const std::unique_ptr<Texture> frame = ReadFrame();
    return ImageCodec::EncodePngFile(*frame, path);
}

void Renderer::Blit(const TextureBase& source, RenderTexture& destination, const BlitEffect& effect) {
    if (&source == &destination) {
        throw InvalidOperationError(
            fmt::format("RenderTexture '{}' cannot be blitted into itself", destination.Name()));
    }
    const float width = static_cast<float>(destination.Width());
    const float height = static_cast<float>(destination.Height());
    const Vertex quad[4] = {
        {{0, 0}, {255, 255, 255, 255}, {0, 0}},
        {{width, 0}, {255, 255, 255, 255}, {1, 0}},
        {{width, height}, {255, 255, 255, 255}, {1, 1}},
        {{0, height}, {255, 255, 255, 255}, {0, 1}},
    };
    static constexpr int QUAD_INDICES[6] = {0, 1, 2, 2, 3, 0};
    auto copy = [&](const TextureBase& picture) {
        PushTarget(destination);
        DrawGeometry(&picture, quad, QUAD_INDICES, false);
        PopTarget();
    };

    if (!effect) {
        copy(source);
        return;
    }

    // The effect reads CPU pixels: bring the source into a readable texture first.
    Texture input;
    const Texture* pixels = nullptr;
    if (const auto* picture = dynamic_cast<const Texture*>(&source); picture && picture->IsReadable()) {
        pixels = picture;
    } else if (picture) {
        input.Resize(picture->Width(), picture->Height());
        std::copy(picture->Data(), picture->Data() + picture->_pixels.size(), input.MutableData());
        pixels = &input;
    } else {
        ReadPixels(const_cast<RenderTexture&>(static_cast<const RenderTexture&>(source)), input);
        pixels = &input;
    }
    Texture output(destination.Width(), destination.Height());
    output.SetName(destination.Name());
    effect(*pixels, output);
    output.Apply();
    copy(output);
}

}  // namespace Engine
