// Renders a particle burst and a blurred picture of a scene headless and
// compares them with stored pictures, channel by channel with a small
// tolerance. To write the pictures again after an intended change, run with
// PLANETS_UPDATE_GOLDEN=1 and look at every file in tests/engine/effects/golden/
// before committing it.
#include <gtest/gtest.h>

#include <memory>

#include "EffectsTestSupport.h"
#include "engine/effects/CameraCapture.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {
namespace {

using namespace EffectsTest;

class EffectsGoldenTest : public WorldSceneTest {
protected:
    // A fountain of soft dots and a fan of small squares, from one fixed seed each.
    void AddBurst() {
        Node* fountain = scene.CreateNode("Fountain");
        fountain->SetPosition({-1.5f, -2.5f, 0});
        auto* dots = fountain->AddComponent<ParticleSystem>();
        dots->Stop(ParticleStopBehavior::StopEmittingAndClear);
        dots->SetRateOverTime(0);
        dots->Bursts() = {{0, 40, 1, 0.01f}};
        dots->Shape() = {ParticleShapeType::Cone, 0.3f, {1, 1}, 45};
        dots->SetRandomSeed(7);
        dots->SetStartLifetime(3);
        dots->SetStartSpeed(5);
        dots->SetStartSize(0.6f);
        dots->SetGravityModifier(0.5f);
        dots->SetStartColor({1, 0.6f, 0.1f, 0.9f});
        dots->SetSimulationSpace(ParticleSimulationSpace::World);

        Node* fan = scene.CreateNode("Fan");
        fan->SetPosition({2, 0.5f, 0});
        auto* squares = fan->AddComponent<ParticleSystem>();
        squares->Stop(ParticleStopBehavior::StopEmittingAndClear);
        squares->SetRateOverTime(0);
        squares->Bursts() = {{0, 12, 1, 0.01f}};
        squares->Shape() = {ParticleShapeType::Point, 0, {1, 1}, 0};
        squares->SetRandomSeed(3);
        squares->SetStartLifetime(3);
        squares->SetStartSpeed(2.5f);
        squares->SetStartSize(0.4f);
        squares->SetStartColor({0.3f, 0.8f, 1, 1});
        white = SolidTexture({255, 255, 255, 255}, 4, 4);
        sprites.push_back(WholeSprite(*white));
        squares->SetSprite(sprites.back().get());

        for (ParticleSystem* system : {dots, squares}) {
            system->Play();
            for (int frame = 0; frame < 6; ++frame) system->Simulate(0.1f);
        }
    }

    std::unique_ptr<Texture> white;
};

TEST_F(EffectsGoldenTest, ParticleBurstWithAFixedSeed) {
    AddBurst();
    std::unique_ptr<Texture> frame = DrawFrame({0.1f, 0.1f, 0.16f, 1});
    ExpectMatchesGolden(*frame, "particle_burst");
}

TEST_F(EffectsGoldenTest, BlurredBackdropOfTheScene) {
    // A world of three coloured squares and a burst, under an interface bar.
    auto red = SolidTexture({230, 50, 50, 255}, 20, 20);
    auto green = SolidTexture({60, 200, 90, 255}, 14, 14);
    auto yellow = SolidTexture({250, 220, 40, 255}, 10, 24);
    AddSprite("Red", *red, {-2, 1, 0});
    AddSprite("Green", *green, {1.5f, -1, 0}, 1);
    AddSprite("Yellow", *yellow, {0, 0, 0});
    AddBurst();
    Node* canvasNode = scene.CreateNode("Canvas");
    canvasNode->AddComponent<RectTransform>();
    auto* canvas = canvasNode->AddComponent<Canvas>();
    canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceOverlay);
    canvas->SetReferenceResolution({WIDTH, HEIGHT});
    auto* bar = canvasNode->CreateChild("Bar")->AddComponent<RectTransform>();
    bar->SetAnchorMin({0, 1});
    bar->SetAnchorMax({1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, 10});
    bar->GetNode()->AddComponent<Image>()->SetColor({0.9f, 0.9f, 0.95f, 1});
    UiSystem::Layout(scene);

    // The popup backdrop: a picture 128 high at the screen's aspect, blurred
    // twice each way through the blur material.
    const int height = 128;
    const int width = CameraCapture::WidthForHeight(static_cast<float>(WIDTH) / HEIGHT, height);
    ASSERT_EQ(width, 171);
    std::unique_ptr<RenderTexture> snapshot =
        CameraCapture::Render(scene, renderer(), width, height, {0.13f, 0.16f, 0.29f, 1});
    RenderTexture scratch(width, height);
    Material blur;
    blur._shader = Material::BLUR;
    for (int pass = 0; pass < 2; ++pass) {
        blur.SetFloat("_BlurAmountX", 0.012f);
        blur.SetFloat("_BlurAmountY", 0.0108f);
        CameraCapture::Blit(renderer(), *snapshot, scratch, blur);
        CameraCapture::Blit(renderer(), scratch, *snapshot, blur);
    }
    Texture picture;
    renderer().ReadPixels(*snapshot, picture);
    ExpectMatchesGolden(picture, "blurred_backdrop");
}

}  // namespace
}  // namespace Engine
