// The binders that drive colours from observables and states.
#include <gtest/gtest.h>

#include <memory>

#include "engine/effects/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/MethodTable.h"
#include "engine/serialize/SceneTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/binders/BindersTypes.h"
#include "framework/display/ColorBinder.h"
#include "framework/display/ColorMultiplier.h"
#include "framework/display/ColorMultiplierStatesBinder.h"
#include "framework/display/DisplayTypes.h"
#include "framework/display/ImagePercentGradient.h"
#include "framework/mvvm/FloatVM.h"
#include "framework/mvvm/IntVM.h"
#include "framework/mvvm/MvvmTypes.h"
#include "framework/mvvm/ObservableBehaviour.h"

namespace {

using Engine::Color;
using namespace Framework::Display;

// A minimal source with one Color observable that starts white. Observers find it by the string
// "_tint", so that name must match the one used in the test.
class TintVM : public Framework::Mvvm::ObservableBehaviour {
    ENGINE_TYPE(TintVM, Framework::Mvvm::ObservableBehaviour)
public:
    TintVM() { AddObservable("_tint", tint, Color(1, 1, 1, 1)); }
    std::shared_ptr<Framework::Mvvm::Observable<Color>> tint;
};

class ColorBindersTest : public ::testing::Test {
protected:
    // Registration runs once for the whole suite. The parsed template below names its components
    // by string, such as "IntVM", which needs the types to be known first.
    static void SetUpTestSuite() {
        Engine::RegisterUiTypes();
        Framework::Mvvm::RegisterMvvmTypes();
        Framework::Binders::RegisterBindersTypes();
        RegisterDisplayTypes();
    }
    // Starting inactive lets a test add components and fill their fields before anything is
    // enabled; the test must activate the node itself.
    Engine::Node* Inactive(const char* name) {
        Engine::Node* node = scene.CreateNode(name);
        node->SetActive(false);
        return node;
    }
    Engine::Scene scene;
};

TEST_F(ColorBindersTest, ColorBinderWritesTheObservedColourToTheVisualItFinds) {
    Engine::Node* source = scene.CreateNode("Source");
    auto* vm = source->AddComponent<TintVM>();
    vm->tint->Set(Color(0.5f, 0.25f, 1, 1));

    Engine::Node* imageNode = Inactive("Image");
    imageNode->AddComponent<Engine::RectTransform>();
    auto* image = imageNode->AddComponent<Engine::Image>();
    Engine::Node* spriteNode = Inactive("Sprite");
    auto* sprite = spriteNode->AddComponent<Engine::SpriteRenderer>();
    Engine::Node* emptyNode = Inactive("Empty");
    // The same binder meets three situations: a node with an Image, one with a SpriteRenderer and
    // one with no visual at all. On the last it adds a ColorMultiplier and writes the colour
    // there.
    for (Engine::Node* node : {imageNode, spriteNode, emptyNode}) {
        node->AddComponent<ColorBinder>()->_color = Framework::Mvvm::Observer(vm, "_tint");
        node->SetActive(true);
    }
    scene.Frame();  // the binders start and take the current colour
    EXPECT_EQ(image->GetColor(), Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(sprite->GetColor(), Color(0.5f, 0.25f, 1, 1));
    auto* added = emptyNode->GetComponent<ColorMultiplier>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetColor(), Color(0.5f, 0.25f, 1, 1));

    vm->tint->Set(Color(0, 1, 0, 0.5f));
    EXPECT_EQ(image->GetColor(), Color(0, 1, 0, 0.5f));
    // The frame after Destroy completes the removal. The next Set must then skip the gone image
    // without disturbing the sprite's binder, which listens to the same observable.
    scene.Destroy(imageNode);
    scene.Frame();
    vm->tint->Set(Color(1, 0, 0, 1));  // the destroyed binder no longer listens
    EXPECT_EQ(sprite->GetColor(), Color(1, 0, 0, 1));
}

TEST_F(ColorBindersTest, PercentGradientColoursTheImageAtTheObservedValue) {
    Engine::Node* node = Inactive("Bar");
    auto* percent = node->AddComponent<Framework::Mvvm::FloatVM>();
    node->AddComponent<Engine::RectTransform>();
    auto* image = node->AddComponent<Engine::Image>();
    auto* gradient = node->AddComponent<ImagePercentGradient>();
    // Red at 0 and green at 1 blend linearly, so 0.5 gives (0.5, 0.5, 0). With no alpha keys the
    // alpha stays 1.
    gradient->_gradient.SetKeys({{Color(1, 0, 0, 1), 0}, {Color(0, 1, 0, 1), 1}}, {});
    gradient->_percent = Framework::Mvvm::Observer(percent, "_model");
    node->SetActive(true);
    // The model has not been set yet and reads 0, so the first colour is the gradient's start,
    // red.
    scene.Frame();
    EXPECT_EQ(image->GetColor(), Color(1, 0, 0, 1));
    percent->SetModel(0.5f);
    EXPECT_EQ(image->GetColor(), Color(0.5f, 0.5f, 0, 1));
    percent->SetModel(1);
    EXPECT_EQ(image->GetColor(), Color(0, 1, 0, 1));
}

// The model starts at 0, which neither case matches, so the image first keeps its own red. State 1
// halves the colour channels; state 2 leaves them and sets a quarter of the alpha.
constexpr const char* TINTED = R"({
  "format": 1,
  "root": {
    "name": "Panel", "rect": {},
    "components": [
      { "type": "IntVM", "fields": { "_serializedValue": true, "_value": 0 } },
      { "type": "Image", "fields": { "_color": "#FF0000" } },
      { "type": "ColorMultiplier" },
      { "type": "ColorMultiplierStatesBinder", "fields": {
          "ExposedProperties": ["Color"],
          "_observers": [ { "_component": { "ref": ".:IntVM" }, "_observableName": "_model" } ],
          "_casesProperties": [
            { "Evaluators": [ { "Comparer": "Equal", "States": [1] } ], "Color": [0.5, 0.5, 0.5, 1] },
            { "Evaluators": [ { "Comparer": "Equal", "States": [2] } ], "Color": [1, 1, 1, 0.25] } ] } } ]
  }
})";

TEST_F(ColorBindersTest, StatesBinderTintsTheNodePerState) {
    auto tinted = Engine::SceneTemplate::Parse(TINTED, "tinted.json");
    Engine::Node* root = Engine::Instantiate(*tinted, nullptr, &scene);
    scene.Frame();
    auto* image = root->GetComponent<Engine::Image>();
    auto* vm = root->GetComponent<Framework::Mvvm::IntVM>();
    EXPECT_EQ(image->GetColor(), Color(1, 0, 0, 1));
    vm->SetModel(1);
    EXPECT_EQ(image->GetColor(), Color(0.5f, 0, 0, 1));
    // Multiplying the colour on show would give a red of 0.5 here. The expected red of 1 proves
    // that state 1's tint was replaced and not stacked.
    vm->SetModel(2);
    EXPECT_EQ(image->GetColor(), Color(1, 0, 0, 0.25f));  // from the captured own colour again
}

// Makes OnProperties callable from the test, so properties can be applied directly without
// observers or states.
class OpenBinder : public ColorMultiplierStatesBinder {
public:
    using ColorMultiplierStatesBinder::OnProperties;
};

TEST_F(ColorBindersTest, RandomColourSamplesTheGradientAndNothingHappensWithoutAMultiplier) {
    Engine::Node* node = scene.CreateNode("Random");
    auto* binder = node->AddComponent<OpenBinder>();
    ColorMultiplierStatesBinderProperties properties;
    // Both colour keys are the same blue and both alpha keys are 0.5, so every random point on the
    // gradient gives the same colour and the result can be compared exactly.
    properties.RandomColor.SetKeys({{Color(0, 0, 1, 1), 0}, {Color(0, 0, 1, 1), 1}}, {{0.5f, 0}, {0.5f, 1}});
    binder->ExposedProperties = {"RandomColor"};
    // This call must simply return; the same properties take effect below once a multiplier
    // exists.
    binder->OnProperties(properties);  // no multiplier yet: skipped
    auto* multiplier = node->AddComponent<ColorMultiplier>();
    binder->OnProperties(properties);
    EXPECT_EQ(multiplier->GetColor(), Color(0, 0, 1, 0.5f));
    // The points are random, so the range is checked over 100 draws; both ends, 0 and 1, are
    // allowed.
    for (int i = 0; i < 100; ++i) {
        const float point = ColorMultiplierStatesBinder::RandomPoint();
        ASSERT_GE(point, 0);
        ASSERT_LE(point, 1);
    }
    // A binder with nothing set exposes the plain colour, so RandomColor applies only where it is
    // named explicitly.
    EXPECT_EQ(ColorMultiplierStatesBinder().ExposedProperties, std::vector<std::string>{"Color"});
}

}  // namespace
