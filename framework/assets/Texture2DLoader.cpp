/*
 * Turns remote or local bytes into a texture, both ways ending in Decode. The remote path builds a
 * limited request and decodes its response; the local path reads the file directly and needs no
 * request. A remote decoding error is passed on with its message, while a local failure becomes
 * null.
 */
#include "framework/assets/Texture2DLoader.h"

#include <fmt/format.h>

#include <random>

#include "engine/core/Text.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/ImageCodec.h"

namespace Framework::Assets {

double Texture2DLoader::NextCacheBreaker() {
    static std::mt19937_64 generator{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

Engine::Sprite* Texture2DLoader::GetSprite(float pixelsPerUnit, float pivotX, float pivotY) {
    Engine::Texture* texture = GetTexture();
    // The pixel density and pivot count only for the call that builds the sprite; later calls
    // return that sprite whatever they pass.
    if (!_sprite && texture) {
        _sprite = Engine::Sprite::Create(
            Engine::Ref<Engine::Texture>(texture),
            Engine::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())),
            Engine::Vector2(pivotX, pivotY), pixelsPerUnit);
    }
    return _sprite.get();
}

Texture2DLoader::Request Texture2DLoader::GetWebRequest(const std::string& url) {
    // If 0.25 is drawn, "a.png" is requested as "a.png?t=0.25". The url is expected to have no
    // query of its own.
    auto request = Engine::HttpRequest::Get(url + "?t=" + fmt::format("{}", NextCacheBreaker()));
    request->SetTimeoutSeconds(0);
    request->SetStallTimeoutSeconds(StallSeconds());
    // The cap is 32 * 1,048,576 = 33,554,432 bytes.
    request->SetMaxResponseBytes(MAX_DOWNLOAD_BYTES);
    request->SetRedirectRule(Engine::RedirectRule::HttpsOnly);
    return request;
}

Engine::Result<std::unique_ptr<Engine::Texture>> Texture2DLoader::GetContentFromWebRequest(
    Engine::HttpRequest& request) {
    return Decode(request.ResponseBytes());
}

Texture2DLoader::Request Texture2DLoader::InitializeLocalDownload(const std::string&) {
    return nullptr;
}

std::unique_ptr<Engine::Texture> Texture2DLoader::GetLocalDownload(Engine::HttpRequest*,
                                                                   const std::string& url) {
    std::string path = Engine::Text::StartsWith(url, "file://") ? url.substr(7) : url;
    if (!Engine::FileSystem::Exists(path)) return nullptr;
    Engine::Result<std::vector<uint8_t>> bytes = Engine::FileSystem::ReadAllBytes(path);
    if (!bytes) return nullptr;
    Engine::Result<std::unique_ptr<Engine::Texture>> texture = Decode(*bytes);
    return texture ? std::move(*texture) : nullptr;
}

Engine::Result<std::unique_ptr<Engine::Texture>> Texture2DLoader::Decode(
    std::span<const uint8_t> bytes) const {
    if (bytes.empty()) return Engine::Failure("the download is empty");
    // The mip chain is computed from readable pixels; only then is the copy closed.
    Engine::Readability readability =
        nonReadable && !mipmaps ? Engine::Readability::NonReadable : Engine::Readability::Readable;
    Engine::Result<std::unique_ptr<Engine::Texture>> decoded = Engine::ImageCodec::Decode(bytes, readability);
    if (!decoded) return Engine::Failure(decoded.Error());
    // Without mipmaps the decoded texture is the result, already in the readability asked for.
    if (!mipmaps) return decoded;
    const Engine::Texture& source = **decoded;
    // The decoded texture serves only as a source here: its pixels are copied into a second one,
    // and it is freed on return.
    auto mipped = std::make_unique<Engine::Texture>(source.Width(), source.Height());
    mipped->SetPixels(source.PixelView());
    mipped->GenerateMipmaps();
    mipped->SetFilterMode(Engine::FilterMode::Trilinear);
    if (nonReadable) mipped->SetReadability(Engine::Readability::NonReadable);
    mipped->Apply();
    return std::unique_ptr<Engine::Texture>(std::move(mipped));
}

}  // namespace Framework::Assets
