#pragma once
// Turns PNG and JPEG file bytes into textures and textures into PNG bytes or
// files. Bad input is a result, not an exception:
//   DecodedImage image = ImageCodec::Decode(bytes);
//   if (!image.Ok()) Log::Warning("[Assets] {}", image.error);
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace Engine {

struct DecodedImage {
    std::unique_ptr<Texture> texture;  // null when decoding failed
    std::string error;                 // why, when it failed
    bool Ok() const { return texture != nullptr; }
};

class ImageCodec {
public:
    // The picture comes out with row 0 at the bottom, already applied.
    static DecodedImage Decode(std::span<const uint8_t> bytes,
                               Readability readability = Readability::Readable);
    static DecodedImage DecodeFile(const std::string& path, Readability readability = Readability::Readable);

    // Empty when the picture has no pixels. Throws InvalidOperationError for a
    // picture that is not readable.
    static std::vector<uint8_t> EncodePng(const Texture& texture);
    // False (and a warning) when the file cannot be written; `reason`, when
    // given, receives why (the system's words).
    static bool EncodePngFile(const Texture& texture, const std::string& path, std::string* reason = nullptr);
};

}  // namespace Engine
