/*
 * Loads a node tree with a sprite renderer and a particle system from JSON text and checks that
 * the fields arrive, both in the tree built from the template and in a clone of it. Asset names in
 * the text go through a small resolver that hands out pointers to objects it owns. The effects
 * types have to be registered before parsing, which each test does for itself so that it can run
 * alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EffectsTestSupport.h"
#include "engine/core/Error.h"
#include "engine/effects/EffectsTypes.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/serialize/SceneTemplate.h"

namespace Engine {
namespace {

using namespace EffectsTest;

// Owns the objects that "star" and "glow" stand for. The loaded components are expected to point
// at these very objects, so the resolver has to outlive the scene that uses them.
class Assets : public AssetResolver {
public:
    Assets() {
        texture = SolidTexture(RED);
        sprite = WholeSprite(*texture);
        glow._shader = Material::HSV;
    }
    // Gives null for an unknown name, and also for a known one whose object does not fit the type
    // asked for: "glow" requested as a sprite finds nothing.
    Object* FindAsset(std::string_view reference, const TypeInfo& type) override {
        Object* found = nullptr;
        if (reference == "star") found = sprite.get();
        if (reference == "glow") found = &glow;
        return found && type.IsAssignableFrom(found->GetType()) ? found : nullptr;
    }
    // Declared before the sprite made from it, so it is destroyed after the sprite.
    std::unique_ptr<Texture> texture;
    std::unique_ptr<Sprite> sprite;
    Material glow;
};

// The burst asks for 20 particles against a maximum of 12, and the steady rate is 0, so the count
// after playing shows the limit alone. Both lifetime curves fall from 1 to 0.
constexpr const char* TEMPLATE = R"({"format": 1, "root": {"name": "Effects", "children": [
    {"name": "Star", "components": [{"type": "SpriteRenderer", "fields": {
        "_sprite": {"asset": "star"}, "_color": [1, 0.5, 0, 1], "_flipX": true, "_sortingOrder": 3,
        "_material": {"asset": "glow"}}}]},
    {"name": "Sparks", "components": [{"type": "ParticleSystem", "fields": {
        "_playOnAwake": false, "_startColor": [0, 1, 0, 1], "_startLifetime": 2, "_maxParticles": 12,
        "_simulationSpace": "World", "_rateOverTime": 0, "_randomSeed": 9,
        "_bursts": [{"time": 0, "count": 20}],
        "_shape": {"type": "Box", "size": [2, 1]}, "_sprite": {"asset": "star"},
        "_colorOverLifetime": {"alphas": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]},
        "_sizeOverLifetime": [[0, 1], [1, 0]]}}]}
]}})";

TEST(EffectsContentTest, RenderersAndParticleSystemsLoadFromContentAndClone) {
    RegisterEffectsTypes();
    Assets assets;
    auto effects = SceneTemplate::Parse(TEMPLATE, "effects.json", &assets);
    Scene scene;
    Node* root = Instantiate(*effects, nullptr, &scene);
    // Cloned before the loop plays anything, so the copy starts with no particles of the
    // original's.
    Node* copy = Instantiate(*root, nullptr, &scene);
    for (Node* node : {root, copy}) {
        auto* star = node->Find("Star")->GetComponent<SpriteRenderer>();
        ASSERT_NE(star, nullptr);
        // Compares addresses: tree and clone must share the resolver's sprite, not hold copies of
        // it.
        EXPECT_EQ(star->GetSprite(), assets.sprite.get());
        EXPECT_EQ(star->GetColor(), Color(1, 0.5f, 0, 1));
        EXPECT_TRUE(star->FlipX());
        EXPECT_EQ(star->SortingOrder(), 3);
        EXPECT_EQ(star->SharedMaterial(), &assets.glow);

        auto* sparks = node->Find("Sparks")->GetComponent<ParticleSystem>();
        ASSERT_NE(sparks, nullptr);
        EXPECT_FALSE(sparks->IsPlaying()) << "not played on awake";
        EXPECT_EQ(sparks->StartColor(), Color(0, 1, 0, 1));
        EXPECT_EQ(sparks->SimulationSpace(), ParticleSimulationSpace::World);
        EXPECT_EQ(sparks->RandomSeed(), 9u);
        EXPECT_EQ(sparks->Shape().type, ParticleShapeType::Box);
        EXPECT_EQ(sparks->GetSprite(), assets.sprite.get());
        // A quarter of the way from 1 down to 0 leaves 0.75.
        EXPECT_FLOAT_EQ(sparks->ColorOverLifetime().Evaluate(0.25f).a, 0.75f);
        EXPECT_FLOAT_EQ(sparks->SizeOverLifetime().Evaluate(0.25f), 0.75f);
        // Needed because the content turns play on awake off. The burst is due at time 0, so one
        // short step is enough to emit it.
        sparks->Play();
        sparks->Simulate(0.1f);
        EXPECT_EQ(sparks->ParticleCount(), 12) << "the burst of 20 is held to the maximum";
    }
}

TEST(EffectsContentTest, AnUnknownFieldIsAnErrorNamingIt) {
    RegisterEffectsTypes();
    try {
        SceneTemplate::Parse(R"({"format": 1, "root": {"name": "Bad", "components": [
            {"type": "ParticleSystem", "fields": {"_startSpeeed": 3}}]}})",
                             "bad.json");
        FAIL() << "accepted";
    } catch (const ContentError& error) {
        // Only the field's name is looked for, which leaves the rest of the message free to
        // change.
        EXPECT_NE(std::string(error.what()).find("_startSpeeed"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace Engine
