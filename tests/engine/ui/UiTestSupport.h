#pragma once
// A small interface scene for the tests: a screen of known size and a root
// canvas whose world units are screen pixels (no camera), plus helpers that
// make rectangles under it.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Engine::UiTest {

inline void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

struct RectLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
};

// Adds a child with a rectangle set as given.
inline RectTransform* AddRect(Node* parent, const std::string& name, const RectLayout& layout) {
    Node* node = parent->CreateChild(name);
    auto* rect = node->AddComponent<RectTransform>();
    rect->SetAnchorMin(layout.anchorMin);
    rect->SetAnchorMax(layout.anchorMax);
    rect->SetPivot(layout.pivot);
    rect->SetSizeDelta(layout.sizeDelta);
    rect->SetAnchoredPosition(layout.anchoredPosition);
    return rect;
}

// The canvas's reference resolution equals the screen, so canvas units are pixels.
class UiSceneTest : public testing::Test {
protected:
    static constexpr int WIDTH = 200;
    static constexpr int HEIGHT = 100;

    void SetUp() override {
        Screen::Set(WIDTH, HEIGHT);
        Node* canvasNode = scene.CreateNode("Canvas");
        canvasNode->AddComponent<RectTransform>();
        canvas = canvasNode->AddComponent<Canvas>();
        canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceOverlay);
        canvas->SetReferenceResolution({WIDTH, HEIGHT});
        canvas->UpdateCanvas();
    }
    void TearDown() override { Screen::Reset(); }

    Node* CanvasNode() { return canvas->GetNode(); }
    RectTransform* CanvasRect() { return CanvasNode()->GetComponent<RectTransform>(); }

    Scene scene;
    Canvas* canvas = nullptr;
};

}  // namespace Engine::UiTest
