#pragma once
// Turns PNG and JPEG file bytes into textures and textures into PNG bytes or
// files. Bad input is a result, not an exception:
//   Result<std::unique_ptr<Texture>> image = ImageCodec::Decode(bytes);
//   if (!image) Log::Warning("[Assets] {}", image.Error());
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/Texture.h"

namespace Engine {

class ImageCodec {
public:
    // The picture comes out with row 0 at the bottom, already applied.
    static Result<std::unique_ptr<Texture>> Decode(std::span<const uint8_t> bytes,
                                                   Readability readability = Readability::Readable);
    static Result<std::unique_ptr<Texture>> DecodeFile(const std::string& path,
                                                       Readability readability = Readability::Readable);

    // Empty when the picture has no pixels. Throws InvalidOperationError for a
    // picture that is not readable.
    static std::vector<uint8_t> EncodePng(const Texture& texture);
    // Replaces the file atomically. A failure (also logged as a warning) says why.
    static Result<void> EncodePngFile(const Texture& texture, const std::string& path);
};

}  // namespace Engine
