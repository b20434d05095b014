/*
 * Checks that pictures survive encoding and decoding and that rows are flipped on the way: files
 * start with the top row, while texture row 0 is the bottom one. A round trip alone would not
 * notice if both directions left out the flip, so separate tests use stb directly to write or read
 * the file side. The remaining tests cover broken input, file errors and textures that cannot be
 * encoded.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTestSupport.h"

namespace Engine {
namespace {

// The stb writers may hand over their output in several pieces. Each is added to the end of the
// vector passed as context, which keeps the file's byte order.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// An RGBA image in file order (top row first): the top `redRows` rows red, the rest blue.
std::vector<uint8_t> RedTopBlueBelow(int width, int height, int redRows) {
    std::vector<uint8_t> rgba;
    for (int row = 0; row < height; ++row) {
        const Color32 color = row < redRows ? RED : BLUE;
        for (int x = 0; x < width; ++x) rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
    }
    return rgba;
}

// The last argument is the row length in bytes, four for each pixel. EXPECT is used because ASSERT
// cannot return from a function that has a result.
std::vector<uint8_t> StbPng(int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> png;
    EXPECT_TRUE(stbi_write_png_to_func(&Append, &png, width, height, 4, rgba.data(), width * 4));
    return png;
}

// Putting the running test's name in the path keeps tests apart when they run at the same time. It
// must be called from inside a test, and the caller removes the file.
std::filesystem::path TempPath(const std::string& name) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() / (std::string("render_") + test->name() + "_" + name);
}

TEST(ImageCodecTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    Texture texture(5, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Every product fits in a byte: the largest are 200, 200 and 30, and alpha runs from
            // 255 down to 95. No two pixels are alike, so a swapped row, column or channel would
            // show.
            texture.SetPixel(x, y,
                             {static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 100),
                              static_cast<uint8_t>(7 * x + y), static_cast<uint8_t>(255 - 40 * x)});
        }
    }
    const std::vector<uint8_t> png = ImageCodec::EncodePng(texture);
    ASSERT_FALSE(png.empty());
    const Result<std::unique_ptr<Texture>> decoded = ImageCodec::Decode(png);
    ASSERT_TRUE(decoded.Ok()) << decoded.Error();
    EXPECT_EQ(decoded.Value()->Width(), 5);
    EXPECT_EQ(decoded.Value()->Height(), 3);
    EXPECT_EQ(decoded.Value()->GetPixels(), texture.GetPixels());
}

TEST(ImageCodecTest, DecodedTopRowOfTheFileIsTheLastTextureRow) {
    // One red row at the top of a four-row file must land in texture row 3, with rows 0 to 2 blue.
    const Result<std::unique_ptr<Texture>> decoded =
        ImageCodec::Decode(StbPng(2, 4, RedTopBlueBelow(2, 4, 1)));
    ASSERT_TRUE(decoded.Ok()) << decoded.Error();
    EXPECT_EQ(decoded.Value()->GetPixel(0, 3), RED);
    EXPECT_EQ(decoded.Value()->GetPixel(1, 3), RED);
    for (int y = 0; y < 3; ++y) EXPECT_EQ(decoded.Value()->GetPixel(0, y), BLUE) << y;
}

TEST(ImageCodecTest, EncodedFileStartsWithTheTopTextureRow) {
    Texture texture(3, 2);
    for (int x = 0; x < 3; ++x) {
        texture.SetPixel(x, 0, BLUE);
        texture.SetPixel(x, 1, RED);
    }
    const std::vector<uint8_t> png = ImageCodec::EncodePng(texture);
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* rgba =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 4);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    // stb returns rows in file order. With 3 pixels of 4 bytes a row takes 12 bytes, so byte 0
    // starts the top row and byte 12 the bottom one. Both colours are copied out before the buffer
    // is freed.
    const Color32 first{rgba[0], rgba[1], rgba[2], rgba[3]};
    const Color32 last{rgba[12], rgba[13], rgba[14], rgba[15]};
    stbi_image_free(rgba);
    EXPECT_EQ(first, RED);
    EXPECT_EQ(last, BLUE);
}

TEST(ImageCodecTest, DecodesJpegWithRowsFlipped) {
    constexpr int SIZE = 16;
    const std::vector<uint8_t> rgba = RedTopBlueBelow(SIZE, SIZE, SIZE / 2);
    std::vector<uint8_t> rgb;
    // Drops every fourth byte, since JPEG has no alpha and the writer below is told to expect
    // three channels.
    for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(stbi_write_jpg_to_func(&Append, &jpeg, SIZE, SIZE, 3, rgb.data(), 100));

    const Result<std::unique_ptr<Texture>> decoded = ImageCodec::Decode(jpeg);
    ASSERT_TRUE(decoded.Ok()) << decoded.Error();
    EXPECT_EQ(decoded.Value()->Width(), SIZE);
    EXPECT_EQ(decoded.Value()->Height(), SIZE);
    // JPEG is lossy; away from the colour edge the blocks come back close.
    EXPECT_TRUE(ColorNear(decoded.Value()->GetPixel(4, 13), RED, 16));
    // Texture row 2 is file row 15 - 2 = 13, in the blue lower half; row 13 above is file row 2,
    // in the red one. Without the flip the two colours would be swapped.
    EXPECT_TRUE(ColorNear(decoded.Value()->GetPixel(11, 2), BLUE, 16));
}

struct BadBytesCase {
    const char* name;
    std::vector<uint8_t> bytes;
};

// Half of a valid file still has the full PNG signature, so the failure has to come from decoding
// what follows it.
std::vector<uint8_t> TruncatedPng() {
    std::vector<uint8_t> png = StbPng(8, 8, RedTopBlueBelow(8, 8, 3));
    png.resize(png.size() / 2);
    return png;
}

class ImageCodecBadBytesTest : public testing::TestWithParam<BadBytesCase> {};

TEST_P(ImageCodecBadBytesTest, FailsWithAReasonAndNoTexture) {
    const Result<std::unique_ptr<Texture>> decoded = ImageCodec::Decode(GetParam().bytes);
    EXPECT_FALSE(decoded.Ok());
    EXPECT_FALSE(decoded.Ok());
    EXPECT_FALSE(decoded.Error().empty());
}

// The two cases with a signature and garbage begin like real files, so looking at the first bytes
// alone would not be enough to reject them.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ImageCodecBadBytesTest,
    testing::Values(BadBytesCase{"Empty", {}}, BadBytesCase{"Text", {'h', 'e', 'l', 'l', 'o'}},
                    BadBytesCase{"PngSignatureThenGarbage",
                                 {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3}},
                    BadBytesCase{"JpegSignatureThenGarbage", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 9, 9}},
                    BadBytesCase{"TruncatedPng", TruncatedPng()},
                    BadBytesCase{"Gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}}),
    [](const testing::TestParamInfo<BadBytesCase>& info) { return std::string(info.param.name); });

TEST(ImageCodecTest, DecodeMarksThePictureNonReadableWhenAsked) {
    const std::vector<uint8_t> png = StbPng(2, 2, RedTopBlueBelow(2, 2, 1));
    // Decoding without the second argument gives a readable texture.
    EXPECT_TRUE(ImageCodec::Decode(png).Value()->IsReadable());
    EXPECT_FALSE(ImageCodec::Decode(png, Readability::NonReadable).Value()->IsReadable());
}

TEST(ImageCodecTest, PngFileRoundTrip) {
    const std::filesystem::path path = TempPath("picture.png");
    Texture texture(4, 4);
    texture.SetPixel(1, 2, RED);
    // An alpha of 40 shows that the file keeps partly transparent pixels too.
    texture.SetPixel(3, 0, {10, 20, 30, 40});
    ASSERT_TRUE(ImageCodec::EncodePngFile(texture, path.string()));
    const Result<std::unique_ptr<Texture>> decoded = ImageCodec::DecodeFile(path.string());
    // Removed before the checks, so that a failed ASSERT does not leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(decoded.Ok()) << decoded.Error();
    EXPECT_EQ(decoded.Value()->GetPixels(), texture.GetPixels());
}

TEST(ImageCodecTest, FileFailuresAreResults) {
    // The parent folder does not exist, so writing to this path and reading from it both fail.
    const std::filesystem::path missing = TempPath("no-such-folder") / "picture.png";
    Texture texture(2, 2);
    EXPECT_FALSE(ImageCodec::EncodePngFile(texture, missing.string()).Ok());
    const Result<std::unique_ptr<Texture>> decoded = ImageCodec::DecodeFile(missing.string());
    EXPECT_FALSE(decoded.Ok());
    // The error has to name the path, so that a log line tells which picture was meant.
    EXPECT_NE(decoded.Error().find(missing.string()), std::string::npos) << decoded.Error();
}

TEST(ImageCodecTest, EmptyOrUnreadablePicturesDoNotEncode) {
    // A texture without pixels gives empty bytes, whereas one whose pixels may not be read throws,
    // so callers have to deal with the two cases differently.
    EXPECT_TRUE(ImageCodec::EncodePng(Texture(0, 3)).empty());
    EXPECT_THROW(ImageCodec::EncodePng(Texture(2, 2, Readability::NonReadable)), InvalidOperationError);
}

}  // namespace
}  // namespace Engine
