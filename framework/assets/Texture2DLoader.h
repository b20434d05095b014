#pragma once
// Loads one picture (PNG or JPEG) from the content server or a file. Remote
// requests carry "?t=" and a fresh random number so that no cache on the way
// answers; the numbers come from the loader's own generator, so downloads never
// move the game's seeded random sequence.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "framework/assets/AssetLoader.h"

namespace Framework::Assets {

class Texture2DLoader : public AssetLoader<Engine::Texture> {
public:
    static constexpr uint64_t MAX_DOWNLOAD_BYTES = 32ull << 20;

    Engine::Texture* GetTexture() const { return GetTypedAsset(); }
    // A sprite over the whole texture, made on the first call and reused; null
    // while no texture is loaded.
    Engine::Sprite* GetSprite(float pixelsPerUnit, float pivotX, float pivotY);

    // The "?t=" number of the next request: in [0, 1), from the loaders' own generator.
    static double NextCacheBreaker();

    // The decoded texture keeps no copy readable by code.
    bool nonReadable = false;
    // The texture is rebuilt with a mip chain and drawn trilinear.
    bool mipmaps = false;

protected:
    Request GetWebRequest(const std::string& url) override;
    Engine::Result<std::unique_ptr<Engine::Texture>> GetContentFromWebRequest(
        Engine::HttpRequest& request) override;
    Request InitializeLocalDownload(const std::string& url) override;
    std::unique_ptr<Engine::Texture> GetLocalDownload(Engine::HttpRequest* asyncOperation,
                                                      const std::string& url) override;

private:
    Engine::Result<std::unique_ptr<Engine::Texture>> Decode(std::span<const uint8_t> bytes) const;

    std::unique_ptr<Engine::Sprite> _sprite;
};

}  // namespace Framework::Assets
