// Renders small interface scenes headless and compares them with stored
// pictures, channel by channel with a small tolerance. To write the pictures
// again after an intended change, run with PLANETS_UPDATE_GOLDEN=1 and look at
// every file in tests/engine/ui/golden/ before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Display.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "support/GoldenPicture.h"

namespace Engine {
namespace {

// The same size as the reference resolution in CanvasTemplate, which makes one canvas unit one
// pixel. Changing either number here alone would rescale the scenes and no longer fit the stored
// pictures.
constexpr int WIDTH = 160;
constexpr int HEIGHT = 120;
constexpr int TOLERANCE = 4;

// The pictures the scenes name: a 16 × 8 atlas of two 8 × 8 cells, a red and
// white checker on the left and a blue square framed in yellow on the right.
class TestAssets : public AssetResolver {
public:
    // Paints both atlas cells in one loop, then cuts three sprites from the finished texture, so
    // the scenes depend on no picture files for their input.
    TestAssets() {
        _atlas = std::make_unique<Texture>(16, 8);
        _atlas->SetName("atlas");
        // Keeps hard edges when a sprite is enlarged: the checker drawn at 40 × 40 shows each
        // texel as a block of 5 × 5 pixels instead of a blur that is harder to compare.
        _atlas->SetFilterMode(FilterMode::Point);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Integer division makes squares of 4 × 4 texels. Texel (0, 0) gives 0 + 0 and is
                // red, (4, 0) gives 1 and is white, (4, 4) gives 2 and is red again.
                bool red = ((x / 4) + (y / 4)) % 2 == 0;
                _atlas->SetPixel(x, y, red ? Color32{230, 40, 40, 255} : Color32{250, 250, 250, 255});
                // The outermost ring of the cell, one texel wide, which leaves 6 × 6 texels of
                // blue inside. A picture that cuts off or shifts the cell shows it at once in the
                // yellow.
                bool frame = x == 0 || y == 0 || x == 7 || y == 7;
                // The same loop position moved 8 texels to the right, into the second cell.
                _atlas->SetPixel(8 + x, y, frame ? Color32{250, 220, 0, 255} : Color32{30, 60, 220, 255});
            }
        }
        _atlas->Apply();
        // Sprites get a plain pointer to the atlas, which stays owned by this object. Their
        // rectangles are in atlas texels.
        Add("checker", Sprite::Create(_atlas.get(), Rect(0, 0, 8, 8), {0.5f, 0.5f}, 100));
        Add("framed", Sprite::Create(_atlas.get(), Rect(8, 0, 8, 8), {0.5f, 0.5f}, 100));
        // Covers both cells, so it is twice as wide as it is high, which the scene that keeps the
        // aspect needs.
        Add("wide", Sprite::Create(_atlas.get(), Rect(0, 0, 16, 8), {0.5f, 0.5f}, 100));
    }

    // Answers the asset references in the template JSON, such as {"asset": "checker"}. The caller
    // gets a pointer it does not own, valid as long as this object lives.
    Object* FindAsset(std::string_view reference, const TypeInfo& type) override {
        if (reference == "atlas") return _atlas.get();
        // The map has no lookup by string view, so the reference is copied into a string first.
        auto found = _sprites.find(std::string(reference));
        // An unknown name and a sprite asked for as a type it can't stand for both give null.
        if (found == _sprites.end() || !type.IsAssignableFrom(found->second->GetType())) return nullptr;
        return found->second.get();
    }

private:
    void Add(const std::string& name, std::unique_ptr<Sprite> sprite) {
        // Named before the move, because the pointer is empty afterwards. Adding a name a second
        // time would replace and destroy the earlier sprite.
        sprite->SetName(name);
        _sprites[name] = std::move(sprite);
    }

    // Declared before the sprites that point to it: members are destroyed in reverse order, so the
    // sprites go first.
    std::unique_ptr<Texture> _atlas;
    std::map<std::string, std::unique_ptr<Sprite>> _sprites;
};

struct GoldenCase {
    // Serves as the test's name, the template's name and the stored picture's name. Google Test
    // accepts only letters, digits and underscores here, and renaming a case means renaming its
    // picture too.
    const char* name;
    // Objects separated by commas, without the enclosing brackets, which CanvasTemplate adds.
    const char* children;  // the canvas's children, as template JSON
};

// Wraps a scene's children in the one canvas they all share. The tail closes the children array,
// then the root node, then the document, so a fragment has to be balanced in itself or the whole
// text fails to parse.
std::string CanvasTemplate(const char* children) {
    return std::string(R"({"format": 1, "root": {"name": "UI", "rect": {},
        "components": [{"type": "Canvas", "fields": {"_renderMode": "ScreenSpaceOverlay", "_referenceResolution": [160, 120]}}],
        "children": [)") +
           children + "]}}";
}

class UiGoldenTest : public testing::TestWithParam<GoldenCase> {
protected:
    // Screen is reached through static calls, so what one scene leaves there would still hold for
    // the next test in the same process.
    void TearDown() override { Screen::Reset(); }
};

// Takes a scene the whole way: JSON to template, template to nodes in a scene, one frame, and the
// pixels read back for the comparison. The order of the declarations matters as well, since later
// objects hold references to earlier ones.
TEST_P(UiGoldenTest, RendersAsTheStoredPicture) {
    const GoldenCase& c = GetParam();
    // Comes before parsing because the templates name component types such as Canvas and Image. It
    // runs again for every case, so repeated registration has to be harmless.
    RegisterUiTypes();
    DisplayOptions options;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.mode = DisplayMode::Headless;
    // Lives longer than the scene, whose clearing step captures it by reference and whose
    // interface is installed with it.
    Display display(options);
    // Handed to the parser by pointer, and declared before the template so that it is destroyed
    // after it.
    TestAssets assets;
    // The JSON comes from memory; the name with .json only accompanies the text and opens no file.
    auto sceneTemplate =
        SceneTemplate::Parse(CanvasTemplate(c.children), std::string(c.name) + ".json", &assets);
    // Declared outside the block, so the picture outlasts the scene it was taken from.
    std::unique_ptr<Texture> frame;
    {
        Scene scene;
        // Added ahead of InstallUi so that the background is cleared before the interface is
        // drawn; clearing afterwards would wipe the picture.
        scene.AddSystem(FramePhase::Render,
                        [&display] { display.GetRenderer().Clear(Color(0.1f, 0.1f, 0.12f, 1)); });
        InstallUi(scene, display);
        // No parent node is given, so the canvas becomes a root of the scene passed last.
        Instantiate(*sceneTemplate, nullptr, &scene);
        // A single frame has to be enough: layout and drawing both happen within it, and nothing
        // gets a second frame to settle.
        scene.Frame();
        frame = display.GetRenderer().ReadFrame();
    }
    // Stops here when no picture could be read, since the next line dereferences it.
    ASSERT_TRUE(frame);
    Golden::ExpectMatches(*frame, "tests/engine/ui/golden", c.name, TOLERANCE);
}

// Numbers behind some shapes: the strip spans (0.75 - 0.25) × 160 = 80 pixels. The nested group
// ends at 0.5 × 0.5 = 0.25. The clipped content is 64 × 64, starts 16 left of and 12 above its
// viewport, and so still fills all 48 × 40 of it. The fills cover 20 of 40 pixels across, 10 of 40
// from the top, 0.625 × 360 = 225 degrees and 0.3 × 360 = 108 degrees. The wide sprite, at 2 to 1,
// fits its 48 × 32 box as 48 × 24.
INSTANTIATE_TEST_SUITE_P(Scenes, UiGoldenTest,
                         testing::Values(
                             // Corner anchors with their pivots there, a centred pivot near a corner,
                             // a strip stretched across half the width, a turned square with a child
                             // pinned to its top-right corner, over a backdrop stretched with a margin.
                             GoldenCase{"anchors_and_pivots", R"(
            {"name": "Backdrop", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-8, -8]},
             "components": [{"type": "Image", "fields": {"_color": "#303848"}}]},
            {"name": "BottomLeft", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [8, 8], "sizeDelta": [24, 16]},
             "components": [{"type": "Image", "fields": {"_color": "#FF4040"}}]},
            {"name": "TopRight", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-8, -8], "sizeDelta": [24, 16]},
             "components": [{"type": "Image", "fields": {"_color": "#40FF40"}}]},
            {"name": "TopLeft", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [20, -16], "sizeDelta": [16, 16]},
             "components": [{"type": "Image", "fields": {"_color": "#4080FF"}}]},
            {"name": "Strip", "rect": {"anchorMin": [0.25, 0], "anchorMax": [0.75, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 30], "sizeDelta": [0, 6]},
             "components": [{"type": "Image", "fields": {"_color": "#FFFF40"}}]},
            {"name": "Turned", "rotation": [0, 0, 30], "rect": {"anchoredPosition": [10, 10], "sizeDelta": [32, 32]},
             "components": [{"type": "Image", "fields": {"_sprite": {"asset": "checker"}}}],
             "children": [
               {"name": "Pin", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [8, 8]},
                "components": [{"type": "Image", "fields": {"_color": "#FF00FF"}}]}]}
        )"},
                             // White squares under groups: 0.5; 0.5 inside 0.5; a group that ignores
                             // its parents; a disabled group (no effect); a hidden group (alpha 0).
                             GoldenCase{"group_alphas", R"(
            {"name": "Backdrop", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             "components": [{"type": "Image", "fields": {"_color": "#2040A0"}}]},
            {"name": "Half", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [100, 0]},
             "components": [{"type": "CanvasGroup", "fields": {"_alpha": 0.5}}],
             "children": [
               {"name": "A", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [8, -8], "sizeDelta": [40, 40]},
                "components": [{"type": "Image"}]},
               {"name": "Quarter", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [52, -8], "sizeDelta": [40, 40]},
                "components": [{"type": "CanvasGroup", "fields": {"_alpha": 0.5}}, {"type": "Image"}]},
               {"name": "Fresh", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [8, 8], "sizeDelta": [40, 40]},
                "components": [{"type": "CanvasGroup", "fields": {"_ignoreParentGroups": true}}, {"type": "Image"}]},
               {"name": "Disabled", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [52, 8], "sizeDelta": [40, 40]},
                "components": [{"type": "CanvasGroup", "enabled": false, "fields": {"_alpha": 0}}, {"type": "Image"}]}]},
            {"name": "Hidden", "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5], "anchoredPosition": [-8, 0], "sizeDelta": [40, 40]},
             "components": [{"type": "CanvasGroup", "fields": {"_alpha": 0}}, {"type": "Image"}]}
        )"},
                             // Three alignments in outlined boxes, rich-text colours, a four-corner
                             // gradient and Spanish letters.
                             GoldenCase{"text", R"(
            {"name": "BoxTopLeft", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -4], "sizeDelta": [-8, 34]},
             "components": [{"type": "Image", "fields": {"_color": "#404040"}}],
             "children": [{"name": "Text", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
               "components": [{"type": "Text", "fields": {"_text": "Top left", "_fontSize": 14, "_alignment": "TopLeft"}}]}]},
            {"name": "BoxCentre", "rect": {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "anchoredPosition": [0, 4], "sizeDelta": [-8, 34]},
             "components": [{"type": "Image", "fields": {"_color": "#404040"}}],
             "children": [{"name": "Text", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
               "components": [{"type": "Text", "fields": {"_text": "¡Año <color=#FF4040>rojo</color> <color=green>verde</color>!", "_fontSize": 16, "_alignment": "Center"}}]}]},
            {"name": "BoxBottomRight", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 4], "sizeDelta": [-8, 34]},
             "components": [{"type": "Image", "fields": {"_color": "#404040"}}],
             "children": [{"name": "Text", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
               "components": [{"type": "Text", "fields": {"_text": "<color=#4080FFFF>Abajo</color> GRADIENT", "_fontSize": 18, "_alignment": "BottomRight",
                 "_enableGradient": true, "_gradient": {"topLeft": "#FFFF00", "topRight": "#FFFF00", "bottomLeft": "#FF0000", "bottomRight": "#FF00FF"}}}]}]}
        )"},
                             // A viewport clipping a larger picture; fills: half from the left, a
                             // quarter from the top, 5/8 clockwise from the top, 3/10
                             // counter-clockwise from the bottom; the right half of the atlas as a
                             // raw image; one atlas cell; a wide sprite kept in aspect in a square.
                             GoldenCase{"clipping_and_fill", R"(
            {"name": "Viewport", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [8, -8], "sizeDelta": [48, 40]},
             "components": [{"type": "Image", "fields": {"_color": "#606060"}}, {"type": "RectMask"}],
             "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [-16, 12], "sizeDelta": [64, 64]},
               "components": [{"type": "Image", "fields": {"_sprite": {"asset": "checker"}}}]}]},
            {"name": "Horizontal", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [64, -8], "sizeDelta": [40, 16]},
             "components": [{"type": "Image", "fields": {"_color": "#40FF40", "_fillAmount": 0.5}}]},
            {"name": "Vertical", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [112, -8], "sizeDelta": [40, 40]},
             "components": [{"type": "Image", "fields": {"_sprite": {"asset": "checker"}, "_fillMethod": "Vertical", "_fillOrigin": 1, "_fillAmount": 0.25}}]},
            {"name": "RadialClockwise", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [8, 8], "sizeDelta": [40, 40]},
             "components": [{"type": "Image", "fields": {"_color": "#FFC040", "_fillMethod": "Radial360", "_fillOrigin": 2, "_fillAmount": 0.625}}]},
            {"name": "RadialCounter", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [56, 8], "sizeDelta": [40, 40]},
             "components": [{"type": "Image", "fields": {"_sprite": {"asset": "checker"}, "_fillMethod": "Radial360", "_fillOrigin": 0, "_fillClockwise": false, "_fillAmount": 0.3}}]},
            {"name": "Raw", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [104, 8], "sizeDelta": [24, 24]},
             "components": [{"type": "RawImage", "fields": {"_texture": {"asset": "atlas"}, "_uvRect": [0.5, 0, 0.5, 1]}}]},
            {"name": "Cell", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [132, 8], "sizeDelta": [20, 20]},
             "components": [{"type": "Image", "fields": {"_sprite": {"asset": "framed"}}}]},
            {"name": "AspectBox", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [104, 48], "sizeDelta": [48, 32]},
             "components": [{"type": "Image", "fields": {"_color": "#606060"}}],
             "children": [{"name": "Wide", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0], "sizeDelta": [0, 0]},
               "components": [{"type": "Image", "fields": {"_sprite": {"asset": "wide"}, "_preserveAspect": true}}]}]}
        )"}),
                         [](const testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Engine
