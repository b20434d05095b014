/*
 * Runs the interface system against a headless display and reads pixels back to see what was
 * drawn. Some tests install it into the scene and let scene.Frame() lay out and draw; the others
 * call layout and rendering by hand, layout first. The global heap operators are replaced as well,
 * so that a counter shared by the whole program can compare what two draws allocate.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

// Counts the heap allocations of this test program, so a test can tell what a
// draw allocates.
namespace {
std::atomic<uint64_t> allocations{0};
}  // namespace

// The whole non-aligned family is replaced, so every allocation and its release
// pair up (sanitisers check that they do).
void* operator new(std::size_t size) {
    // Relaxed order is enough, as just the total matters and no other memory is published through
    // the counter.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, while operator new has to return a real pointer even for size 0,
    // so one byte is asked for.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwarding counts an array allocation once, in the function that does the work.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
// Compilers may call this form when they know the size; free has no use for it.
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
// Runs when a constructor throws inside a nothrow new expression.
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace Engine {
namespace {

using UiTest::AddRect;

class BrokenGraphic : public Graphic {
    ENGINE_TYPE(BrokenGraphic, Graphic)
public:
    void PopulateMesh(UiMesh&) const override { throw std::runtime_error("no mesh today"); }
};

class UiSystemTest : public testing::Test {
protected:
    UiSystemTest() : display(Options()) {}
    // Screen is static state, so its size would otherwise carry over into the next test.
    void TearDown() override { Screen::Reset(); }

    static DisplayOptions Options() {
        DisplayOptions options;
        options.width = 100;
        options.height = 50;
        options.mode = DisplayMode::Headless;
        return options;
    }

    // A canvas of 100 × 50 units with a red band stretched along its bottom.
    Node* BuildInterface() {
        Node* node = scene.CreateNode("Canvas");
        node->AddComponent<RectTransform>();
        auto* canvas = node->AddComponent<Canvas>();
        canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceOverlay);
        canvas->SetReferenceResolution({100, 50});
        // Anchored to both lower corners with a height of 10, the band covers y 0..10 across the
        // canvas, so (50, 5) is red and (50, 30) shows the background.
        Node* band = AddRect(node, "Band", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 10}})->GetNode();
        band->AddComponent<Image>()->SetColor(Color(1, 0, 0, 1));
        return node;
    }

    // Declared before the scene, so the scene and its systems, which refer to the display, are
    // destroyed first.
    Display display;
    Scene scene;
};

TEST_F(UiSystemTest, TheFrameLaysOutAndDrawsOverTheClearedScreen) {
    // The clear must come before the interface is drawn in the frame, or it would wipe the band.
    scene.AddSystem(FramePhase::Render, [this] { display.GetRenderer().Clear(Color(0, 0, 1, 1)); });
    InstallUi(scene, display);
    BuildInterface();
    scene.Frame();
    auto frame = display.GetRenderer().ReadFrame();
    EXPECT_EQ(frame->GetPixel(50, 5), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(frame->GetPixel(50, 30), (Color32{0, 0, 255, 255}));
}

TEST_F(UiSystemTest, AResizedDisplayReachesTheScreenAndTheCanvasNextFrame) {
    scene.AddSystem(FramePhase::Render, [this] { display.GetRenderer().Clear(Color::Black()); });
    InstallUi(scene, display);
    BuildInterface();
    scene.Frame();
    display.SetSize(200, 50);
    scene.Frame();
    EXPECT_EQ(Screen::Width(), 200);
    auto frame = display.GetRenderer().ReadFrame();
    ASSERT_EQ(frame->Width(), 200);
    // x 190 lies beyond the old width of 100, so red there needs both the new screen size and a
    // new layout.
    EXPECT_EQ(frame->GetPixel(190, 5), (Color32{255, 0, 0, 255})) << "the band stretches to the new width";
}

TEST_F(UiSystemTest, AFaultyGraphicIsLoggedAndTheRestStillDraws) {
    Node* canvas = BuildInterface();
    AddRect(canvas, "Broken", {})->GetNode()->AddComponent<BrokenGraphic>();
    // Drawn after the broken graphic, in the top-right corner at x 90..100 and y 40..50, so its
    // pixel shows that the exception did not end the draw.
    Node* after = AddRect(canvas, "After", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}})->GetNode();
    after->AddComponent<Image>()->SetColor(Color(0, 1, 0, 1));
    std::vector<std::string> lines;
    auto subscription =
        Log::Subscribe([&](const LogEntry& entry) { lines.push_back(entry.text + " " + entry.stackTrace); });
    Screen::Update(display);
    UiSystem::Layout(scene);
    display.GetRenderer().Clear(Color::Black());
    UiSystem::Render(scene, display.GetRenderer());
    auto frame = display.GetRenderer().ReadFrame();
    EXPECT_EQ(frame->GetPixel(95, 45), (Color32{0, 255, 0, 255}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no mesh today"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Canvas/Broken"), std::string::npos) << lines[0];
}

TEST_F(UiSystemTest, DrawingAllocatesNothingPerGraphic) {
    // The same interface with 1 and with 41 graphics, square and round ones,
    // drawn until warm: each draw then allocates the same, whatever the count.
    auto allocationsOfADraw = [this](int extraImages) {
        Scene local;
        Node* canvas = local.CreateNode("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>()->SetReferenceResolution({100, 50});
        AddRect(canvas, "Band", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 10}})
            ->GetNode()
            ->AddComponent<Image>();
        for (int i = 0; i < extraImages; ++i) {
            auto* image = AddRect(canvas, "Image", {})->GetNode()->AddComponent<Image>();
            image->SetColor(Color(0, 1, 0, 0.5f));
            if (i % 2 == 0) {
                image->SetFillMethod(FillMethod::Radial360);
                image->SetFillAmount(0.6f);
            }
        }
        UiSystem::Layout(local);
        // The first draws may grow buffers that later ones reuse; three of them keep that growth
        // out of the measured draw.
        for (int warmUp = 0; warmUp < 3; ++warmUp) UiSystem::Render(local, display.GetRenderer());
        const uint64_t before = allocations.load();
        UiSystem::Render(local, display.GetRenderer());
        return allocations.load() - before;
    };
    EXPECT_EQ(allocationsOfADraw(40), allocationsOfADraw(0));
}

}  // namespace
}  // namespace Engine
