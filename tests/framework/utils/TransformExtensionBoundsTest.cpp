// The measurable area of a node and its children, and the fitting and sizing built on it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/effects/SpriteRenderer.h"
#include "engine/effects/WorldRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "framework/utils/BoundsOverride.h"
#include "framework/utils/TransformExtension.h"

namespace {

using Engine::Rect;
using Engine::Vector3;
using Framework::Utils::BoundsOverride;
using Framework::Utils::TransformExtension;

// A world renderer that covers a fixed world box.
class BoxRenderer : public Engine::WorldRenderer {
public:
    // The box is returned as given, in world space, whatever the node's transform is; the
    // measuring code has to convert it.
    Engine::Bounds GetBounds() const override { return box; }
    void Render(Engine::WorldDrawContext&) override {}
    Engine::Bounds box;
};

// Compares each field with an absolute tolerance, since rotation and scaling leave small float
// errors.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.width, expected.width, 1e-4f);
    EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

// The build lambdas of the parameter table stand outside any fixture and use this function and
// AddOverride below; inside the fixture's tests the static members of the same names hide them.
Engine::RectTransform* AddRect(Engine::Node* node, Engine::Vector2 size, Engine::Vector2 pivot) {
    auto* rect = node->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetPivot(pivot);
    return rect;
}

void AddOverride(Engine::Node* node, Rect rect) {
    node->AddComponent<BoundsOverride>()->rect = rect;
}

// Each test gets its own scene and sprite. The sprite is created from a raw texture pointer, so it
// is declared after the texture and therefore destroyed before it.
class TransformExtensionBoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 64 × 32 atlas; the sprite is its left 32 × 32 cell.
        texture = std::make_unique<Engine::Texture>(64, 32);
        sprite = Engine::Sprite::Create(texture.get(), Rect(0, 0, 32, 32), {0.5f, 0.25f}, 16);
    }
    Engine::Node* Node(const char* name, Engine::Node* parent = nullptr) {
        return scene.CreateNode(name, parent);
    }
    static Engine::RectTransform* AddRect(Engine::Node* node, Engine::Vector2 size, Engine::Vector2 pivot) {
        auto* rect = node->AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetPivot(pivot);
        return rect;
    }
    static void AddOverride(Engine::Node* node, Rect rect) {
        node->AddComponent<BoundsOverride>()->rect = rect;
    }

    Engine::Scene scene;
    std::unique_ptr<Engine::Texture> texture;
    std::unique_ptr<Engine::Sprite> sprite;
};

// One way to give a node an area: build adds the source to a fresh node, and bounds is the area
// expected in that node's own space.
struct OwnCase {
    const char* name;
    std::function<void(Engine::Node*, Engine::Sprite*)> build;
    Rect bounds;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class OwnBoundsTest : public TransformExtensionBoundsTest, public ::testing::WithParamInterface<OwnCase> {};

TEST_P(OwnBoundsTest, TheNodesOwnAreaComesFromItsMostSpecificSource) {
    Engine::Node* node = Node("Measured");
    GetParam().build(node, sprite.get());
    ExpectRect(TransformExtension::GetBounds(node), GetParam().bounds);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, OwnBoundsTest,
    ::testing::Values(OwnCase{"OverrideBeforeRectangle",
                              [](Engine::Node* node, Engine::Sprite*) {
                                  // The rectangle alone would give (0, 0, 100, 40), so the
                                  // expected result shows that the override replaces it and is not
                                  // merged with it.
                                  AddRect(node, {100, 40}, {0, 0});
                                  AddOverride(node, Rect(-5, -6, 10, 12));
                              },
                              Rect(-5, -6, 10, 12)},
                      OwnCase{"RectangleAroundItsPivot",
                              [](Engine::Node* node, Engine::Sprite*) {
                                  // The pivot is the node's origin: a quarter of 100 lies to its
                                  // left, so x starts at -25, and all 40 lie below it, so y starts
                                  // at -40.
                                  AddRect(node, {100, 40}, {0.25f, 1});
                              },
                              Rect(-25, -40, 100, 40)},
                      // The cell, not the whole atlas: 32 / 16 = 2 units square, pivot 8 pixels up.
                      OwnCase{"SpriteRectangleOverPixelsPerUnit",
                              [](Engine::Node* node, Engine::Sprite* sprite) {
                                  node->AddComponent<Engine::SpriteRenderer>()->SetSprite(sprite);
                              },
                              Rect(-1, -0.5f, 2, 2)},
                      OwnCase{"RendererWorldBoxOverWorldScale",
                              [](Engine::Node* node, Engine::Sprite*) {
                                  node->SetLocalScale({2, 4, 1});
                                  // The box has centre (10, 20) and size (4, 8), so its lower
                                  // corner is (8, 16). Dividing by the scale (2, 4) gives corner
                                  // (4, 4) and size (2, 2) in the node's own space.
                                  node->AddComponent<BoxRenderer>()->box = {{10, 20, 0}, {4, 8, 0}};
                              },
                              Rect(4, 4, 2, 2)},
                      OwnCase{"NothingToMeasure", [](Engine::Node*, Engine::Sprite*) {}, Rect()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformExtensionBoundsTest, ChildrenJoinInTheMeasuredNodesSpace) {
    Engine::Node* root = Node("Root");
    Engine::Node* right = Node("Right", root);
    AddOverride(right, Rect(-5, -5, 10, 10));
    right->SetLocalPosition({20, 0, 0});
    Engine::Node* far = Node("Far", right);  // a grandchild, in Root's space at 120..124
    AddOverride(far, Rect(0, 0, 4, 4));
    far->SetLocalPosition({100, 0, 0});
    Engine::Node* left = Node("Left", root);
    AddOverride(left, Rect(-5, -5, 10, 10));
    left->SetLocalPosition({-20, 5, 0});
    left->SetLocalScale({2, 2, 1});
    Engine::Node* hidden = Node("Hidden", root);
    AddOverride(hidden, Rect(-500, -500, 10, 10));
    hidden->SetActive(false);
    Engine::Node* flat = Node("Flat", root);  // no height: left out
    AddOverride(flat, Rect(-400, 0, 10, 0));

    // Right covers x 15..25 and y -5..5, Far x 120..124 and y 0..4, Left, doubled in size, x
    // -30..-10 and y -5..15. Together that is x -30..124 and y -5..15. Hidden is inactive; it or
    // Flat would have pulled the left edge out to -500 or -400.
    ExpectRect(TransformExtension::GetBounds(root), Rect(-30, -5, 154, 20));
    root->SetLocalScale({3, 3, 3});  // its own scale does not change its own space
    ExpectRect(TransformExtension::GetBounds(root), Rect(-30, -5, 154, 20));
    // Measured in another node's space.
    ExpectRect(TransformExtension::GetBounds(right, root), Rect(15, -5, 109, 10));
    // A node's own area joins those of its children and does not replace them: the left edge moves
    // to -100 while the right edge stays at 124, giving a width of 224.
    AddOverride(root, Rect(-100, -1, 1, 1));
    ExpectRect(TransformExtension::GetBounds(root), Rect(-100, -5, 224, 20));
    EXPECT_EQ(TransformExtension::GetBounds(nullptr), Rect());
}

TEST_F(TransformExtensionBoundsTest, LocalToLocalCarriesTheCornersAndBoxesThem) {
    Engine::Node* from = Node("From");
    from->SetPosition({10, 0, 0});
    from->SetLocalEulerAngles({0, 0, 90});
    Engine::Node* to = Node("To");
    to->SetPosition({0, 0, 0});
    to->SetLocalScale({2, 2, 1});
    const Rect rect(0, 0, 10, 4);
    // With the same node on both sides the rectangle comes back equal, with no tolerance needed
    // despite the rotation.
    EXPECT_EQ(TransformExtension::LocalToLocal(from, from, rect), rect);
    // Turned a quarter: x spans -4..0 from the node at 10, y 0..10.
    ExpectRect(TransformExtension::LocalToLocal(from, nullptr, rect), Rect(6, 0, 4, 10));
    // A null target above means world space. Here the world result (6, 0, 4, 10) is halved by the
    // target's scale of 2.
    ExpectRect(TransformExtension::LocalToLocal(from, to, rect), Rect(3, 0, 2, 5));
}

TEST_F(TransformExtensionBoundsTest, FitWithinSizesScalesEvenlyAndCentresOnTheParentOrigin) {
    Engine::Node* parent = Node("Slot");
    Engine::Node* node = Node("Sticker", parent);
    AddOverride(node, Rect(10, 10, 40, 20));
    node->SetLocalScale({7, 7, 7});
    // The smaller ratio wins, so the whole area fits: 100 / 40 = 2.5 against 100 / 20 = 5. The
    // area's centre (30, 20) then lies at (75, 50) once scaled, and the position cancels that. The
    // earlier scale of 7 has no influence.
    TransformExtension::FitWithinSizes(node, 100, 100);
    EXPECT_EQ(node->LocalScale(), Vector3(2.5f, 2.5f, 2.5f));
    EXPECT_EQ(node->LocalPosition(), Vector3(-75, -50, 0));
    // Now 200 / 40 = 5 and 20 / 20 = 1, so the scale is 1 and the position is minus the unscaled
    // centre.
    TransformExtension::FitWithinSizes(node, 200, 20);  // the height decides
    EXPECT_EQ(node->LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(node->LocalPosition(), Vector3(-30, -20, 0));

    // With no area there is no ratio to compute, so scale and position both keep their values.
    Engine::Node* empty = Node("Empty", parent);
    empty->SetLocalScale({3, 3, 3});
    empty->SetLocalPosition({1, 2, 3});
    TransformExtension::FitWithinSizes(empty, 100, 100);
    EXPECT_EQ(empty->LocalScale(), Vector3(3, 3, 3));
    EXPECT_EQ(empty->LocalPosition(), Vector3(1, 2, 3));
}

TEST_F(TransformExtensionBoundsTest, WidthAndHeightAreTheBoundsTimesTheLocalScale) {
    Engine::Node* node = Node("Card");
    AddOverride(node, Rect(-20, -10, 40, 20));
    node->SetLocalScale({2, 3, 1});
    // The area is measured in the node's own space, without its scale, so the scale is applied
    // here: 40 * 2 and 20 * 3.
    EXPECT_FLOAT_EQ(TransformExtension::GetWidth(node), 80);
    EXPECT_FLOAT_EQ(TransformExtension::GetHeight(node), 60);
}

TEST_F(TransformExtensionBoundsTest, SetWidthAndHeightScaleToTheValueOrByIt) {
    // Each case starts from a 40 by 20 area at scale 1. Setting width 100 gives 100 / 40 = 2.5,
    // adding 10 gives 50 / 40 = 1.25, and adding -5 to the height gives 15 / 20 = 0.75. The other
    // axes keep their scale.
    const struct {
        bool height;
        float value;
        bool additive;
        Vector3 scale;
    } cases[] = {
        {false, 100, false, {2.5f, 1, 1}},
        {false, 10, true, {1.25f, 1, 1}},
        {true, 10, false, {1, 0.5f, 1}},
        {true, -5, true, {1, 0.75f, 1}},
    };
    for (const auto& c : cases) {
        Engine::Node* node = Node("Card");
        AddOverride(node, Rect(-20, -10, 40, 20));
        if (c.height) {
            TransformExtension::SetHeight(node, c.value, c.additive);
        } else {
            TransformExtension::SetWidth(node, c.value, c.additive);
        }
        EXPECT_EQ(node->LocalScale(), c.scale);
    }
    // A scaled node, under a scaled parent: the width set is the width read, and
    // setting it again changes nothing.
    Engine::Node* parent = Node("Scaled");
    parent->SetLocalScale({2, 2, 1});
    Engine::Node* child = Node("Child", parent);
    AddOverride(child, Rect(-20, -10, 40, 20));
    child->SetLocalScale({3, 1, 1});
    // The first call replaces scale 3 by 100 / 40 = 2.5 and ignores the parent's 2. The second
    // must divide by the unscaled 40 again; dividing by the current width of 100 would give 1.
    for (int call = 0; call < 2; ++call) {
        TransformExtension::SetWidth(child, 100, false);
        EXPECT_FLOAT_EQ(child->LocalScale().x, 2.5f);
        EXPECT_FLOAT_EQ(TransformExtension::GetWidth(child), 100);
    }
    Engine::Node* thin = Node("Thin");
    AddOverride(thin, Rect(0, 0, 0.0005f, 10));
    // A width this close to zero is treated as none: the scale becomes 0 instead of 50 / 0.0005 =
    // 100000.
    TransformExtension::SetWidth(thin, 50, false);
    EXPECT_EQ(thin->LocalScale().x, 0);
}

}  // namespace
