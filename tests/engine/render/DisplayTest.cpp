/*
 * Checks the size, drawing and event handling of a Display without needing a real screen. The
 * tests build a headless display, or one on SDL's dummy driver, act on it, and then compare its
 * reported size, the pixels read back from its renderer or the calls its listeners received.
 * Events go through SDL's own queue, so they reach listeners only when PumpEvents is called.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Error.h"
#include "engine/render/Display.h"
#include "engine/render/RenderTestSupport.h"

namespace Engine {
namespace {

// SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
// number on error, so anything but 1 fails.
void PushUserEvent(int code) {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = code;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // The old value is copied into a string, because setenv may invalidate the pointer that getenv
    // returned.
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DisplayTest, HeadlessScreenHasTheDefaultSizeAndNoDpi) {
    Display display(HeadlessOptions());
    EXPECT_TRUE(display.IsHeadless());
    EXPECT_EQ(display.Window(), nullptr);
    EXPECT_EQ(display.Width(), 1280);
    EXPECT_EQ(display.Height(), 720);
    EXPECT_EQ(display.Dpi(), 0);
    EXPECT_EQ(display.SafeArea(), Rect(0, 0, 1280, 720));
    EXPECT_EQ(display.GetRenderer().Width(), 1280);
    EXPECT_EQ(display.GetRenderer().Height(), 720);
    EXPECT_TRUE(display.GetRenderer().IsOffscreen());
    EXPECT_FALSE(display.CloseRequested());
}

TEST(DisplayTest, WindowedRunsHeadlessWhenThereIsNoScreen) {
    // Has to come before the display is built, because SDL reads the variable when its video part
    // starts.
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    DisplayOptions options;
    options.width = 100;
    options.height = 50;
    Display display(options);
    EXPECT_TRUE(display.IsHeadless());
    EXPECT_EQ(display.Width(), 100);
    EXPECT_EQ(display.GetRenderer().ReadFrame()->Height(), 50);
}

TEST(DisplayTest, SizeMustBePositive) {
    // Zero and negative sizes are refused both on construction and on a live display.
    EXPECT_THROW(Display(HeadlessOptions(0, 10)), ArgumentError);
    Display display(HeadlessOptions(16, 16));
    EXPECT_THROW(display.SetSize(16, -2), ArgumentError);
}

TEST(DisplayTest, ResizeUpdatesSizeFrameAndSafeAreaAndTellsListeners) {
    Display display(HeadlessOptions(64, 64));
    std::vector<std::pair<int, int>> sizes;
    display.Resized().Add([&](int width, int height) { sizes.emplace_back(width, height); });

    display.SetSize(32, 16);
    // The size is already 32 by 16, so this second call must not notify the listener again.
    display.SetSize(32, 16);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], std::make_pair(32, 16));
    EXPECT_EQ(display.Width(), 32);
    EXPECT_EQ(display.Height(), 16);
    EXPECT_EQ(display.SafeArea(), Rect(0, 0, 32, 16));

    Renderer& renderer = display.GetRenderer();
    renderer.Clear(Color(1, 0, 0, 1));
    const auto frame = renderer.ReadFrame();
    EXPECT_EQ(frame->Width(), 32);
    EXPECT_EQ(frame->Height(), 16);
    // (31, 15) is the last pixel of a 32 by 16 frame, so the clear has to cover the new size
    // fully.
    EXPECT_EQ(frame->GetPixel(31, 15), (Color32{255, 0, 0, 255}));
}

// The screen takes its new size in place; SDL's fills and the renderer's own
// rasteriser both reach the new far corner, and nothing past it.
TEST(DisplayTest, AResizedScreenIsDrawnUpToItsNewEdges) {
    struct Size {
        int width, height;
    };
    // From 64 by 64 these shrink both sides, grow both, and grow the width while the height
    // shrinks.
    for (const Size size : {Size{32, 16}, Size{100, 80}, Size{130, 20}}) {
        Display display(HeadlessOptions(64, 64));
        display.SetSize(size.width, size.height);
        Renderer& renderer = display.GetRenderer();
        renderer.Clear(Color(0, 0, 1, 1));
        const auto width = static_cast<float>(size.width), height = static_cast<float>(size.height);
        Texture picture(2, 2);
        picture.SetPixels(std::vector<Color32>(4, Color32{0, 255, 0, 255}));
        picture.Apply();
        // Taken before drawing, so the growth checked below shows that the renderer's rasteriser
        // did some of the work.
        const uint64_t rasterized = renderer.RasterizedCount();
        // A textured quad over the top-right quarter, then a red fill over its top-right corner.
        renderer.DrawQuad(Rect(width / 2, height / 2, width, height), Color::White(), &picture);
        // Starts 4 pixels inside the corner and is 10 wide and high, so 6 pixels on each axis lie
        // beyond the frame and must be cut off. At 32 by 16 red covers x 28 to 31 and y 12 to 15,
        // leaving (27, 11) green. The green starts at (16, 8), so (17, 9) is green and (15, 7)
        // keeps the blue of the clear.
        renderer.DrawQuad(Rect(width - 4, height - 4, 10, 10), Color(1, 0, 0, 1));
        EXPECT_GT(renderer.RasterizedCount(), rasterized);
        const auto frame = renderer.ReadFrame();
        ASSERT_EQ(frame->Width(), size.width);
        ASSERT_EQ(frame->Height(), size.height);
        EXPECT_EQ(frame->GetPixel(size.width - 1, size.height - 1), (Color32{255, 0, 0, 255}));
        EXPECT_EQ(frame->GetPixel(size.width - 5, size.height - 5), (Color32{0, 255, 0, 255}));
        EXPECT_EQ(frame->GetPixel(size.width / 2 + 1, size.height / 2 + 1), (Color32{0, 255, 0, 255}));
        EXPECT_EQ(frame->GetPixel(size.width / 2 - 1, size.height / 2 - 1), (Color32{0, 0, 255, 255}));
    }
}

TEST(DisplayTest, PumpEventsPassesEveryEventOnInOrder) {
    Display display(HeadlessOptions(8, 8));
    display.PumpEvents();  // whatever SDL queued on start-up
    std::vector<int> codes;
    display.Events().Add([&](const SDL_Event& event) {
        // Other SDL events may arrive as well, so only the ones pushed here are collected.
        if (event.type == SDL_USEREVENT) codes.push_back(event.user.code);
    });
    PushUserEvent(1);
    PushUserEvent(2);
    display.PumpEvents();
    EXPECT_EQ(codes, (std::vector<int>{1, 2}));
    // The queue was emptied by the pump before, so nothing is delivered twice.
    display.PumpEvents();
    EXPECT_EQ(codes.size(), 2u);
    EXPECT_FALSE(display.CloseRequested());
}

TEST(DisplayTest, QuitEventRequestsCloseAndIsStillPassedOn) {
    Display display(HeadlessOptions(8, 8));
    bool sawQuit = false;
    // |= keeps the flag set once a quit was seen, whatever events follow it.
    display.Events().Add([&](const SDL_Event& event) { sawQuit |= event.type == SDL_QUIT; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    display.PumpEvents();
    EXPECT_TRUE(display.CloseRequested());
    EXPECT_TRUE(sawQuit);
    display.SetCloseRequested(false);
    EXPECT_FALSE(display.CloseRequested());
}

}  // namespace
}  // namespace Engine
