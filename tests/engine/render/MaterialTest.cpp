/*
 * Checks material properties by name and the CPU image effects, with expected values worked out by
 * hand. No renderer or display is created: the effects read and write Texture pixels directly. The
 * material test edits one Material step by step, so its later checks depend on the name and shader
 * set at its start.
 */
#include <gtest/gtest.h>

#include "engine/render/ImageEffects.h"
#include "engine/render/Material.h"

namespace {

using namespace Engine;

TEST(MaterialTest, PropertiesByNameCopiesAndMissingProperties) {
    Material material;
    material.SetName("Backdrop");
    material._shader = Material::BLUR;
    material.SetFloat("_BlurAmountX", 0.012f);
    EXPECT_TRUE(material.HasProperty("_BlurAmountX"));
    EXPECT_FALSE(material.HasProperty("_BlurAmountY"));
    // FAIL is fatal and leaves the test when nothing is thrown. The message quotes the name given
    // by SetName.
    try {
        material.GetFloat("_BlurAmountY");
        FAIL();
    } catch (const KeyNotFoundError& error) {
        EXPECT_STREQ(error.what(), "Material Backdrop has no float property _BlurAmountY");
    }
    auto copy = material.Instantiate();
    copy->SetFloat("_BlurAmountX", 0.5f);
    EXPECT_FLOAT_EQ(material.GetFloat("_BlurAmountX"), 0.012f) << "a copy is independent";
    EXPECT_EQ(copy->Name(), "Backdrop (Instance)");
    EXPECT_TRUE(material.Effect());
    Material plain;
    EXPECT_FALSE(plain.Effect()) << "the default shader has no effect";
}

TEST(ImageEffectsTest, BlurSpreadsAPointEvenlyAndKeepsItsWeight) {
    Texture source(21, 21);
    // One opaque white point in an otherwise untouched texture; the alpha total near 255 below
    // holds only if the other pixels start with alpha 0.
    source.SetPixel(10, 10, {255, 255, 255, 255});
    Texture blurred;
    ImageEffects::Blur(source, blurred, 3.0f / 21, 3.0f / 21);
    ASSERT_EQ(blurred.Width(), 21);
    Color32 centre = blurred.GetPixel(10, 10);
    EXPECT_LT(centre.r, 255);
    EXPECT_GT(centre.r, blurred.GetPixel(12, 10).r);
    EXPECT_EQ(blurred.GetPixel(8, 10), blurred.GetPixel(12, 10)) << "symmetric";
    EXPECT_EQ(blurred.GetPixel(10, 8), blurred.GetPixel(10, 12));
    long total = 0;
    for (const Color32& pixel : blurred.GetPixels()) total += pixel.a;
    EXPECT_NEAR(total, 255, 40) << "the blur moves weight, it does not add or remove it";
    // With both amounts zero the result must equal the source exactly, not just nearly.
    Texture unchanged;
    ImageEffects::Blur(source, unchanged, 0, 0);
    EXPECT_EQ(unchanged.GetPixels(), source.GetPixels());
}

// Hue is added in degrees while saturation and value are factors: green at 120 shifted by -120
// becomes red, and value 0.5 halves it to 0.5. Grey has no saturation, so a hue shift leaves it
// alone.
TEST(ImageEffectsTest, HsvShiftAndMultiplyTable) {
    struct Case {
        Color input;
        float hue, saturation, value;
        Color expected;
    } cases[] = {
        {{1, 0, 0, 1}, 120, 1, 1, {0, 1, 0, 1}},
        {{1, 0, 0, 1}, 240, 1, 1, {0, 0, 1, 1}},
        {{1, 0, 0, 0.5f}, 0, 0, 1, {1, 1, 1, 0.5f}},
        {{0, 1, 0, 1}, -120, 1, 0.5f, {0.5f, 0, 0, 1}},
        {{0.5f, 0.5f, 0.5f, 1}, 90, 1, 1, {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        Color out = ImageEffects::ShiftHsv(c.input, c.hue, c.saturation, c.value);
        EXPECT_NEAR(out.r, c.expected.r, 1e-4);
        EXPECT_NEAR(out.g, c.expected.g, 1e-4);
        EXPECT_NEAR(out.b, c.expected.b, 1e-4);
        EXPECT_NEAR(out.a, c.expected.a, 1e-4);
    }
    Texture picture(1, 1);
    picture.SetPixel(0, 0, {200, 100, 50, 255});
    // Works in place, rounding to nearest: alpha 255 × 0.5 = 127.5 becomes 128.
    ImageEffects::Multiply(picture, {0.5f, 1, 0, 0.5f});
    EXPECT_EQ(picture.GetPixel(0, 0), (Color32{100, 100, 0, 128}));
}

}  // namespace
