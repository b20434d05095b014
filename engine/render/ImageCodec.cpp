/*
 * Converts between PNG or JPEG bytes and textures through the stb libraries, with a vertical flip
 * on the way in and out. Decode checks the bytes, has stb expand them to RGBA and copies the rows
 * into a new texture; DecodeFile reads a file, hands it to Decode and puts the path in front of
 * errors. EncodePng gathers stb's output in a vector, and EncodePngFile writes that vector to
 * disk, taking an empty one as failure.
 */
#include "engine/render/ImageCodec.h"

#include <fmt/format.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace Engine {
namespace {

constexpr std::array<uint8_t, 8> PNG_SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<uint8_t, 3> JPEG_SIGNATURE = {0xFF, 0xD8, 0xFF};

template <size_t N>
bool StartsWith(std::span<const uint8_t> bytes, const std::array<uint8_t, N>& signature) {
    // The size test comes first, so input shorter than the signature is turned down without
    // reading past its end.
    return bytes.size() >= N && std::equal(signature.begin(), signature.end(), bytes.begin());
}

// Files store the top row first; textures store the bottom row first.
void CopyRowsFlipped(const uint8_t* source, uint8_t* destination, int width, int height) {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        // With height 3, source rows 0, 1, 2 land in rows 2, 1, 0. The flip undoes itself, so
        // decoding and encoding share it. The two buffers must not overlap, because memcpy does
        // not allow it.
        std::memcpy(destination + rowBytes * static_cast<size_t>(height - 1 - row),
                    source + rowBytes * static_cast<size_t>(row), rowBytes);
    }
}

// stb may deliver the PNG in several pieces, so each call adds to the end of the vector passed as
// `context`.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* begin = static_cast<const uint8_t*>(data);
    out->insert(out->end(), begin, begin + size);
}

}  // namespace

Result<std::unique_ptr<Texture>> ImageCodec::Decode(std::span<const uint8_t> bytes, Readability readability) {
    if (bytes.empty()) return Failure("no image data");
    // stb reads other formats too; this test keeps them out.
    if (!StartsWith(bytes, PNG_SIGNATURE) && !StartsWith(bytes, JPEG_SIGNATURE)) {
        return Failure("not a PNG or JPEG image");
    }
    // stb takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return Failure("image data too large");

    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb return four bytes per pixel whatever the file holds, which the row
    // copy relies on; `channels` receives the file's own count. The buffer belongs to stb and is
    // freed once its rows are copied.
    stbi_uc* decoded =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!decoded) {
        const char* reason = stbi_failure_reason();
        return Failure(fmt::format("cannot decode image: {}", reason ? reason : "unknown error"));
    }
    auto texture = std::make_unique<Texture>(width, height, readability);
    CopyRowsFlipped(decoded, reinterpret_cast<uint8_t*>(texture->MutableData()), width, height);
    stbi_image_free(decoded);
    texture->Apply();
    return texture;
}

Result<std::unique_ptr<Texture>> ImageCodec::DecodeFile(const std::string& path, Readability readability) {
    if (!FileSystem::Exists(path)) return Failure(fmt::format("cannot open image file '{}'", path));
    Result<std::vector<uint8_t>> bytes = FileSystem::ReadAllBytes(path);
    if (!bytes) return Failure(fmt::format("cannot read image file '{}': {}", path, bytes.Error()));
    Result<std::unique_ptr<Texture>> result = Decode(*bytes, readability);
    if (!result) return Failure(fmt::format("'{}': {}", path, result.Error()));
    return result;
}

std::vector<uint8_t> ImageCodec::EncodePng(const Texture& texture) {
    texture.RequireReadable();
    std::vector<uint8_t> out;
    const int width = texture.Width();
    const int height = texture.Height();
    if (width == 0 || height == 0) return out;
    std::vector<uint8_t> topFirst(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    CopyRowsFlipped(reinterpret_cast<const uint8_t*>(texture.Data()), topFirst.data(), width, height);
    // stb returns 0 on failure. Clearing drops any bytes already appended, so callers never take a
    // partial PNG for a whole one.
    if (!stbi_write_png_to_func(&AppendBytes, &out, width, height, 4, topFirst.data(), width * 4))
        out.clear();
    return out;
}

Result<void> ImageCodec::EncodePngFile(const Texture& texture, const std::string& path) {
    const std::vector<uint8_t> bytes = EncodePng(texture);
    // Empty means a picture without pixels or a failed encoding; either way no file is written.
    if (bytes.empty()) {
        std::string message = fmt::format("Cannot encode texture '{}' of {}x{} as PNG", texture.Name(),
                                          texture.Width(), texture.Height());
        Log::Warning("{}", message);
        return Failure(std::move(message));
    }
    if (Result<void> written = FileSystem::WriteAllBytes(path, bytes); !written) {
        Log::Warning("Cannot write PNG file '{}'", path);
        return Failure(fmt::format("Cannot write PNG file '{}': {}", path, written.Error()));
    }
    return {};
}

}  // namespace Engine
