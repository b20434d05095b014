/*
 * Checks how ColorMultiplier tints the visuals at and below its node. The shown colour is the
 * visual's own colour, captured once, multiplied channel by channel with the tints on its node and
 * its ancestors. A multiplier reaches its descendants by adding multipliers to them unless it is
 * told to stop, so the tests give visuals their own colours first and add tints afterwards.
 * Sprites, particles and materials follow the same rule, while HSV shifts add hues and multiply
 * saturation and value on per-graphic material copies.
 */
#include <gtest/gtest.h>

#include "engine/effects/ParticleSystem.h"
#include "engine/effects/SpriteRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/display/ColorMultiplier.h"
#include "framework/display/ColorMultiplierParticleSystem.h"

namespace {

using Engine::Color;
using Engine::Node;
using Framework::Display::ColorMultiplier;
using Framework::Display::ColorMultiplierParticleSystem;

// Compares with a small tolerance because float products such as 0.8 * 0.25 need not equal the
// literal 0.2 exactly.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

class ColorMultiplierTest : public ::testing::Test {
protected:
    // The colour is set before any multiplier exists on the node, so it becomes the own colour
    // that later tints start from.
    Engine::Image* ImageNode(const char* name, Node* parent, Color color) {
        Node* node = scene.CreateNode(name, parent);
        node->AddComponent<Engine::RectTransform>();
        auto* image = node->AddComponent<Engine::Image>();
        image->SetColor(color);
        return image;
    }
    Engine::Scene scene;
};

TEST_F(ColorMultiplierTest, TintsMultiplyDownTheTree) {
    // In the third case red is 0.8 * 1 * 0.5 * 0.5 = 0.2, green 0.8 * 1 * 0.25 * 1 = 0.2, blue
    // 0.8, and alpha comes from the image's 0.4 alone.
    struct Case {
        Color grandparent, parent, child, image, shown;
    } cases[] = {
        {{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}, {0.5f, 0, 0, 1}},
        {{0.5f, 1, 1, 1}, {1, 0.5f, 1, 0.5f}, {1, 1, 0.5f, 1}, {1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f}},
        {{0.8f, 0.8f, 0.8f, 1},
         {1, 1, 1, 1},
         {0.5f, 0.25f, 1, 1},
         {0.5f, 1, 1, 0.4f},
         {0.2f, 0.2f, 0.8f, 0.4f}},
    };
    for (const Case& c : cases) {
        Engine::Scene local;
        Node* top = local.CreateNode("Top");
        Node* middle = local.CreateNode("Middle", top);
        Node* leaf = local.CreateNode("Leaf", middle);
        leaf->AddComponent<Engine::RectTransform>();
        auto* image = leaf->AddComponent<Engine::Image>();
        image->SetColor(c.image);
        // The tints are added from the leaf upwards, so each new ancestor has to be picked up by
        // multipliers that already exist below it.
        auto* childTint = leaf->AddComponent<ColorMultiplier>();
        childTint->SetColor(c.child);
        auto* parentTint = middle->AddComponent<ColorMultiplier>();
        parentTint->SetColor(c.parent);
        top->AddComponent<ColorMultiplier>()->SetColor(c.grandparent);
        ExpectColor(image->GetColor(), c.shown);
        // MultiplyColor() includes the image's own colour, so it equals what is shown and not just
        // the product of the tints.
        ExpectColor(childTint->MultiplyColor(), c.shown);
        // Own colour captured once: a new tint starts from it again, not from the tinted colour.
        parentTint->SetColor({1, 1, 1, 1});
        // For the first case red goes back from 0.5 to 1. Had the tinted red been taken as the own
        // colour, it would have stayed at 0.5.
        ExpectColor(image->GetColor(), c.image * c.child * c.grandparent);
    }
}

TEST_F(ColorMultiplierTest, SpreadAddsMultipliersToChildrenUnlessStoppedHere) {
    Node* root = scene.CreateNode("Root");
    Engine::Image* first = ImageNode("First", root, {1, 0, 0, 1});
    Engine::Image* grandchild = ImageNode("Grandchild", first->GetNode(), {0, 1, 0, 1});
    // The children carry no multipliers of their own. Adding one at the root has to create them on
    // both levels, and each image then combines its own colour with the root's grey.
    auto* tint = root->AddComponent<ColorMultiplier>();
    tint->SetColor({0.5f, 0.5f, 0.5f, 1});
    EXPECT_NE(first->GetNode()->GetComponent<ColorMultiplier>(), nullptr);
    EXPECT_NE(grandchild->GetNode()->GetComponent<ColorMultiplier>(), nullptr);
    ExpectColor(first->GetColor(), {0.5f, 0, 0, 1});
    ExpectColor(grandchild->GetColor(), {0, 0.5f, 0, 1});

    Node* stopped = scene.CreateNode("Stopped");
    Engine::Image* below = ImageNode("Below", stopped, {1, 1, 1, 1});
    stopped->SetActive(false);  // content sets the flag before the component is enabled
    auto* stopper = stopped->AddComponent<ColorMultiplier>();
    stopper->_stopHere = true;
    stopped->SetActive(true);
    stopper->SetColor({0.25f, 0.25f, 0.25f, 1});
    // Without a multiplier below, the chain ends at this node, so the later SetColor leaves the
    // child white.
    EXPECT_EQ(below->GetNode()->GetComponent<ColorMultiplier>(), nullptr);
    ExpectColor(below->GetColor(), {1, 1, 1, 1});
}

TEST_F(ColorMultiplierTest, AHitGraphicIsNotTintedButPassesItsTintOn) {
    Node* root = scene.CreateNode("Hit");
    root->AddComponent<Engine::RectTransform>();
    auto* hit = root->AddComponent<Engine::HitGraphic>();
    // The zero alpha must survive: a hit area only catches input, and the tint may not change its
    // colour. The tint still counts for the child, which ends at half in every channel.
    hit->SetColor({1, 1, 1, 0});
    Engine::Image* child = ImageNode("Child", root, {1, 1, 1, 1});
    auto* tint = root->AddComponent<ColorMultiplier>();
    tint->SetColor({0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_FALSE(tint->HasVisualComponent());
    ExpectColor(hit->GetColor(), {1, 1, 1, 0});
    ExpectColor(child->GetColor(), {0.5f, 0.5f, 0.5f, 0.5f});
}

TEST_F(ColorMultiplierTest, SpritesRendererMaterialsAndParticlesAreTinted) {
    Node* root = scene.CreateNode("World");
    Node* spriteNode = scene.CreateNode("Sprite", root);
    auto* sprite = spriteNode->AddComponent<Engine::SpriteRenderer>();
    sprite->SetColor({1, 0.5f, 1, 1});
    Node* particleNode = scene.CreateNode("Particles", root);
    auto* particles = particleNode->AddComponent<Engine::ParticleSystem>();
    particles->SetStartColor({1, 1, 0.5f, 1});
    // Added before the root's tint, so the spread finds a multiplier already on this node and does
    // not add a second one.
    auto* particleTint = particleNode->AddComponent<ColorMultiplierParticleSystem>();
    Node* materialNode = scene.CreateNode("Material", root);
    // This particle system gets no particle form of the multiplier, so its tint goes through the
    // material colour instead of the start colour.
    auto* renderer = materialNode->AddComponent<Engine::ParticleSystem>();
    Engine::Material shared;
    shared.SetColor(ColorMultiplier::COLOR, {1, 1, 1, 1});
    renderer->SetSharedMaterial(&shared);

    root->AddComponent<ColorMultiplier>()->SetColor({0.5f, 0.5f, 0.5f, 1});
    ExpectColor(sprite->GetColor(), {0.5f, 0.25f, 0.5f, 1});
    ExpectColor(particles->StartColor(), {0.5f, 0.5f, 0.25f, 1});
    EXPECT_EQ(particleNode->GetComponent<ColorMultiplier>(), particleTint);  // the particle form counts
    // Tinting must first give the renderer its own copy, because writing to the shared material
    // would recolour everything else that uses it.
    ASSERT_TRUE(renderer->HasOwnMaterial());
    ExpectColor(renderer->SharedMaterial()->GetColor(ColorMultiplier::COLOR), {0.5f, 0.5f, 0.5f, 1});
    ExpectColor(shared.GetColor(ColorMultiplier::COLOR), {1, 1, 1, 1});  // the shared one is untouched
}

TEST_F(ColorMultiplierTest, HsvShiftsAddHuesAndMultiplyTheRestThroughOwnMaterials) {
    Node* root = scene.CreateNode("Root");
    root->AddComponent<Engine::RectTransform>();
    auto* panel = root->AddComponent<Engine::Image>();
    Engine::Image* icon = ImageNode("Icon", root, {1, 1, 1, 1});
    // A template with hue 10, saturation 1 and value 0.5. These numbers enter every result below,
    // since each graphic starts from a copy.
    Engine::Material hsv;
    hsv._shader = Engine::Material::HSV;
    hsv.SetFloat(ColorMultiplier::HUE, 10);
    hsv.SetFloat(ColorMultiplier::SAT, 1);
    hsv.SetFloat(ColorMultiplier::VAL, 0.5f);
    auto* tint = root->AddComponent<ColorMultiplier>();
    // One call on the root equips the panel and its child, each with a separate copy, so their
    // shifts can differ.
    tint->EnableHSVMaterial(hsv);
    ASSERT_NE(panel->OwnMaterial(), nullptr);
    ASSERT_NE(icon->OwnMaterial(), nullptr);
    EXPECT_NE(panel->OwnMaterial(), icon->OwnMaterial());
    auto* iconTint = icon->GetNode()->AddComponent<ColorMultiplier>();
    iconTint->SetHsv({5, 0.5f, 1});
    tint->SetHsv({30, 1, 0.8f});
    const Engine::Material& panelMaterial = *panel->OwnMaterial();
    // Hue is added, 10 + 30 = 40; value is multiplied, 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(panelMaterial.GetFloat(ColorMultiplier::HUE), 40);
    EXPECT_FLOAT_EQ(panelMaterial.GetFloat(ColorMultiplier::VAL), 0.4f);
    const Engine::Material& iconMaterial = *icon->OwnMaterial();
    // Icon: own 10 + 5, then the parent's chain 10 + 30 added; factors multiplied likewise.
    EXPECT_FLOAT_EQ(iconMaterial.GetFloat(ColorMultiplier::HUE), 55);
    EXPECT_FLOAT_EQ(iconMaterial.GetFloat(ColorMultiplier::SAT), 0.5f);
    // The icon's 0.5 * 1 is multiplied by the parent's 0.5 * 0.8, giving 0.2. The template's 0.5
    // enters twice, once for each level of the chain.
    EXPECT_FLOAT_EQ(iconMaterial.GetFloat(ColorMultiplier::VAL), 0.2f);
    EXPECT_FLOAT_EQ(hsv.GetFloat(ColorMultiplier::HUE), 10);  // the template stays as it was
    // A graphic that already draws with the HSV shader keeps its copy.
    const Engine::Material* kept = panel->OwnMaterial();
    // Compared by pointer: a second call must not replace the copy, which would discard the shifts
    // already written to it.
    tint->EnableHSVMaterial(hsv);
    EXPECT_EQ(panel->OwnMaterial(), kept);
}

TEST_F(ColorMultiplierTest, EnablingTheFirstTimeAppliesTheAuthoredTint) {
    Node* root = scene.CreateNode("Root");
    root->SetActive(false);
    Engine::Image* child = ImageNode("Child", root, {1, 1, 1, 1});
    auto* tint = root->AddComponent<ColorMultiplier>();
    // Writes the field directly, as loaded content does, so nothing is applied yet. The child
    // stays white until enabling pushes the stored tint down.
    tint->_color = {0.25f, 0.5f, 1, 1};
    ExpectColor(child->GetColor(), {1, 1, 1, 1});
    root->SetActive(true);
    ExpectColor(child->GetColor(), {0.25f, 0.5f, 1, 1});
}

}  // namespace
