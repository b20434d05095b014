/*
 * Steps a particle system by hand and checks what it emits, how particles age and move, and what
 * stopping, limits and simulation space do to them. The fixture silences the system first, so that
 * a test sees only the emission it sets up through a rate, a burst or a direct Emit. Tests then
 * call Play where emission over time matters, advance with Simulate, and read the particles back
 * as copies or through the system's own queries. Most times are binary fractions, which lets many
 * results be compared without rounding error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Error.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

// A system that emits only what a test asks for: no steady rate, no bursts,
// a long lifetime, not playing until told.
class ParticleSystemTest : public testing::Test {
protected:
    // A new system starts playing as soon as it is added, so it is stopped and cleared before
    // being set up. With a lifetime of 100 seconds nothing dies in the short runs here, so the
    // particle count equals the number emitted unless a test shortens the lifetime or reaches the
    // maximum.
    ParticleSystemTest() {
        Time::Reset();
        node = scene.CreateNode("Sparks");
        system = node->AddComponent<ParticleSystem>();
        system->Stop(ParticleStopBehavior::StopEmittingAndClear);
        system->SetRateOverTime(0);
        system->SetStartLifetime(100);
        system->SetDuration(1);
    }
    // Time is static state, reset on the way out as well so that later tests do not inherit it.
    ~ParticleSystemTest() override { Time::Reset(); }

    // Advances in equal steps. Stopping half a step early keeps rounding in the sum from adding
    // one step too many: Run(0.5, 0.125) steps at 0, 0.125, 0.25 and 0.375, and then 0.5 is past
    // the limit of 0.4375.
    void Run(float seconds, float step) {
        for (float done = 0; done < seconds - step / 2; done += step) system->Simulate(step);
    }

    // Returns copies in the system's order. Changing them has no effect until they go back through
    // SetParticles.
    std::vector<Particle> Live() {
        std::vector<Particle> live(static_cast<size_t>(system->ParticleCount()));
        system->GetParticles(live);
        return live;
    }

    Scene scene;
    // Both pointers are borrowed from the scene; the fixture never deletes them.
    Node* node = nullptr;
    ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, PlaysOnAwakeWhenItsNodeIsEnabled) {
    // A system without a node already has the flag set; playing begins once one is added to a
    // node.
    EXPECT_TRUE(ParticleSystem().PlayOnAwake());
    Node* other = scene.CreateNode("Other");
    auto* fresh = other->AddComponent<ParticleSystem>();
    EXPECT_TRUE(fresh->IsPlaying());
    EXPECT_TRUE(fresh->IsEmitting());
    fresh->Simulate(0.5f);
    EXPECT_EQ(fresh->ParticleCount(), 5) << "ten a second by default";
    EXPECT_FALSE(system->IsPlaying()) << "the fixture's system was stopped";
}

TEST_F(ParticleSystemTest, ParticlesLiveTheirLifetimeThenGo) {
    system->SetStartLifetime(1);
    system->SetLooping(false);
    // The values are the time, the count, the number of cycles and the interval between cycles.
    system->Bursts().push_back({0, 6, 1, 0.01f});
    system->Play();
    system->Simulate(0.25f);
    ASSERT_EQ(system->ParticleCount(), 6);
    for (const Particle& particle : Live()) {
        EXPECT_FLOAT_EQ(particle.startLifetime, 1);
        // Particles are not aged in the step that emits them: after 0.25 seconds they still have
        // the full lifetime of 1.
        EXPECT_FLOAT_EQ(particle.remainingLifetime, 1);
    }
    const float expectedRemaining[] = {0.75f, 0.5f, 0.25f};
    for (float remaining : expectedRemaining) {
        system->Simulate(0.25f);
        ASSERT_EQ(system->ParticleCount(), 6);
        EXPECT_FLOAT_EQ(Live()[0].remainingLifetime, remaining);
    }
    // The fourth step after emission brings the remaining lifetime to exactly 0, which already
    // counts as dead.
    system->Simulate(0.25f);
    EXPECT_EQ(system->ParticleCount(), 0) << "a particle with no lifetime left is gone";
    system->Stop();
    EXPECT_FALSE(system->IsPlaying()) << "stopped and nothing left alive";
}

// One row of the burst table: the bursts, how long to run in steps of 0.125, and the total then
// alive.
struct BurstCase {
    const char* name;
    std::vector<ParticleBurst> bursts;
    bool looping;
    float seconds;
    int expected;
};

class ParticleBurstTest : public ParticleSystemTest, public testing::WithParamInterface<BurstCase> {};

TEST_P(ParticleBurstTest, EmitsTheBurstsDueInTheTimeRun) {
    const BurstCase& c = GetParam();
    system->Bursts() = c.bursts;
    system->SetLooping(c.looping);
    system->Play();
    Run(c.seconds, 0.125f);
    EXPECT_EQ(system->ParticleCount(), c.expected) << c.name;
}

// A step covers its start but not its end, so a burst at 0.5 is still missing after 0.5 seconds
// and there after 0.625. Three cycles fire at 0, 0.25 and 0.5, giving 15. Looping for 3 seconds
// over a cycle of 1 fires at 0, 1 and 2, giving 12; the burst due at 3 has to wait.
INSTANTIATE_TEST_SUITE_P(
    Table, ParticleBurstTest,
    testing::Values(BurstCase{"at the start", {{0, 30, 1, 0.01f}}, false, 0.125f, 30},
                    BurstCase{"not yet due", {{0.5f, 10, 1, 0.01f}}, false, 0.5f, 0},
                    BurstCase{"due", {{0.5f, 10, 1, 0.01f}}, false, 0.625f, 10},
                    BurstCase{"three cycles", {{0, 5, 3, 0.25f}}, false, 1, 15},
                    BurstCase{"two bursts", {{0, 2, 1, 0.01f}, {0.75f, 3, 1, 0.01f}}, false, 1, 5},
                    BurstCase{"every loop", {{0, 4, 1, 0.01f}}, true, 3, 12},
                    BurstCase{"once without looping", {{0, 4, 1, 0.01f}}, false, 3, 4}),
    [](const testing::TestParamInfo<BurstCase>& info) {
        // googletest accepts only letters, digits and underscores in these names, so the spaces
        // are replaced.
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

TEST_F(ParticleSystemTest, FirstBurstCountCanBeSetAndAMissingBurstIsAnError) {
    system->Bursts().push_back({0, 30, 1, 0.01f});
    system->SetBurstCount(0, 7);
    EXPECT_EQ(system->GetBurstCount(0), 7);
    system->Play();
    system->Simulate(0.125f);
    EXPECT_EQ(system->ParticleCount(), 7);
    try {
        system->SetBurstCount(1, 3);
        FAIL() << "no burst 1";
    } catch (const IndexOutOfRangeError& error) {
        EXPECT_STREQ(error.what(), "Particle system Sparks has no burst 1 (it has 1)");
    }
    // With the list empty even index 0 is out of range, for reading as for writing.
    system->Bursts().clear();
    EXPECT_THROW(system->GetBurstCount(0), IndexOutOfRangeError);
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanTheMaximum) {
    system->SetMaxParticles(25);
    system->SetRateOverTime(1000);
    system->Play();
    // The rate owes 500 particles in this time, so the maximum of 25 is what holds the count down.
    Run(0.5f, 0.125f);
    EXPECT_EQ(system->ParticleCount(), 25);
    system->Emit(10);
    EXPECT_EQ(system->ParticleCount(), 25);
    system->SetMaxParticles(10);
    EXPECT_EQ(system->ParticleCount(), 10) << "lowering the maximum drops the excess";
    std::vector<Particle> many(40);
    // SetParticles drops particles with no lifetime left, so they are given some and only the
    // maximum can cut the 40 down.
    for (Particle& particle : many) particle.remainingLifetime = 1;
    system->SetParticles(many);
    EXPECT_EQ(system->ParticleCount(), 10);
}

TEST_F(ParticleSystemTest, RateEmitsItsShareOfEachStepCarryingFractions) {
    system->SetRateOverTime(10);
    system->Play();
    // Each step owes 10 × 0.0625 = 0.625 particles. The running sum goes 0.625, 1.25, 1.875, 2.5,
    // so 2 are out and 0.5 is carried. The next four steps bring it to 5; without the carry the
    // total would stay at 4.
    Run(0.25f, 0.0625f);
    EXPECT_EQ(system->ParticleCount(), 2) << "2.5 owed, 2 emitted";
    Run(0.25f, 0.0625f);
    EXPECT_EQ(system->ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, LiveParticlesCanBeReadChangedAndWrittenBack) {
    system->SetStartSpeed(0);
    // Emit works on a stopped system, and Simulate below moves these particles although Play was
    // never called.
    system->Emit(3);
    std::vector<Particle> live = Live();
    ASSERT_EQ(live.size(), 3u);
    live[0].position = {1, 2, 0};
    live[0].velocity = {2, 0, 0};
    live[1].remainingLifetime = 0;
    live[2].remainingLifetime = 0.5f;
    live[2].startLifetime = 4;
    system->SetParticles(live);
    ASSERT_EQ(system->ParticleCount(), 2) << "one with no lifetime left is dropped";
    system->Simulate(0.25f);
    live = Live();
    // The velocity of 2 for 0.25 seconds moves x from 1 to 1.5. With the second particle dropped,
    // the former third one is now at index 1, so the order of the rest is kept.
    EXPECT_FLOAT_EQ(live[0].position.x, 1.5f);
    EXPECT_FLOAT_EQ(live[0].position.y, 2);
    EXPECT_FLOAT_EQ(live[1].remainingLifetime, 0.25f);
    EXPECT_FLOAT_EQ(live[1].startLifetime, 4);
    std::vector<Particle> two(2);
    EXPECT_EQ(system->GetParticles(std::span<Particle>(two).first(1)), 1) << "only as many as fit";
    // The count limits how many are taken from the front; what the system held before is replaced.
    system->SetParticles(live, 1);
    EXPECT_EQ(system->ParticleCount(), 1);
}

TEST_F(ParticleSystemTest, GravityPullsDownTheWorldAxis) {
    system->SetStartSpeed(0);
    system->SetGravityModifier(2);
    node->SetLocalEulerAngles({0, 0, 90});
    system->Emit(1);
    // The particle exists before the step, so gravity acts on it for the full half second:
    // modifier 2 × 0.5 seconds makes one times GRAVITY.
    system->Simulate(0.5f);
    Vector3 velocity = Live()[0].velocity;
    // Local space on a node turned a quarter turn anticlockwise: world down is local -x.
    EXPECT_NEAR(velocity.x, -ParticleSystem::GRAVITY * 2 * 0.5f, 1e-3f);
    EXPECT_NEAR(velocity.y, 0, 1e-3f);
}

TEST_F(ParticleSystemTest, TheSameSeedMakesTheSameParticles) {
    system->Shape() = {ParticleShapeType::Circle, 2, {1, 1}, 25};
    // Makes a fresh run with the given seed. Clearing first removes the particles of the run
    // before, and the seed is set while stopped so that Play starts from it. Assigning the bursts
    // replaces the list, where adding to it would double the count on the second call.
    auto emitted = [&](uint32_t seed) {
        system->Stop(ParticleStopBehavior::StopEmittingAndClear);
        system->SetRandomSeed(seed);
        system->Bursts() = {{0, 5, 1, 0.01f}};
        system->Play();
        system->Simulate(0.125f);
        std::vector<Vector3> positions;
        for (const Particle& particle : Live()) positions.push_back(particle.position);
        return positions;
    };
    std::vector<Vector3> first = emitted(42);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(emitted(42), first) << "a new start reseeds";
    EXPECT_NE(emitted(43), first);
}

// A shape and the rule its particles must meet. The lambdas in the table capture nothing, so they
// convert to plain function pointers; the shape is passed in for its radius, size and angle.
struct ShapeCase {
    ParticleShape shape;
    // Whether an emitted particle is where and going where the shape says.
    bool (*fits)(const Particle& particle, const ParticleShape& shape);
};

class ParticleShapeTest : public ParticleSystemTest, public testing::WithParamInterface<ShapeCase> {};

TEST_P(ParticleShapeTest, EmitsFromItsShapeInItsDirections) {
    const ShapeCase& c = GetParam();
    system->Shape() = c.shape;
    system->SetStartSpeed(2);
    // There is no Simulate after this, so positions are still the points of emission and speeds
    // the start speed.
    system->Emit(200);
    // Point varies only its directions, box only its positions.
    float lowestX = 1e9f, highestX = -1e9f;
    for (const Particle& particle : Live()) {
        ASSERT_TRUE(c.fits(particle, c.shape))
            << "at (" << particle.position.x << ", " << particle.position.y << ") going ("
            << particle.velocity.x << ", " << particle.velocity.y << ")";
        EXPECT_NEAR(particle.velocity.Length(), 2, 1e-4f);
        // Adding position and velocity gives one number that varies if either of them does, so the
        // same check serves shapes that spread in different ways.
        lowestX = std::min(lowestX, particle.position.x + particle.velocity.x);
        highestX = std::max(highestX, particle.position.x + particle.velocity.x);
    }
    EXPECT_LT(lowestX, highestX) << "they do not all start alike";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParticleShapeTest,
    testing::Values(
        ShapeCase{{ParticleShapeType::Point, 1, {1, 1}, 25},
                  [](const Particle& p, const ParticleShape&) { return p.position == Vector3(); }},
        ShapeCase{{ParticleShapeType::Circle, 1.5f, {1, 1}, 25},
                  [](const Particle& p, const ParticleShape& s) {
                      float distance = p.position.Length();
                      // Straight outwards: the velocity is the position scaled up.
                      float cross = p.position.x * p.velocity.y - p.position.y * p.velocity.x;
                      // The cross product is zero when position and velocity lie on one line; the
                      // small allowances take up float rounding.
                      return distance <= s.radius + 1e-4f && std::fabs(cross) < 1e-3f;
                  }},
        ShapeCase{{ParticleShapeType::Box, 1, {4, 2}, 25},
                  [](const Particle& p, const ParticleShape& s) {
                      // The size is the full extent around the centre, so {4, 2} allows x from -2
                      // to 2 and y from -1 to 1. Particles leave straight along the local y axis.
                      return std::fabs(p.position.x) <= s.size.x / 2 &&
                             std::fabs(p.position.y) <= s.size.y / 2 && std::fabs(p.velocity.x) < 1e-5f &&
                             p.velocity.y > 0;
                  }},
        ShapeCase{{ParticleShapeType::Cone, 0.5f, {1, 1}, 30}, [](const Particle& p, const ParticleShape& s) {
                      // With x given first, atan2 measures the angle from the y axis, so 30 allows
                      // 30 degrees to either side. The start points lie on a flat line of y = 0,
                      // at most the radius from the middle.
                      float angle = std::atan2(p.velocity.x, p.velocity.y) * Mathf::Rad2Deg;
                      return std::fabs(angle) <= s.angle + 1e-3f && std::fabs(p.position.x) <= s.radius &&
                             p.position.y == 0;
                  }}));

TEST_F(ParticleSystemTest, LocalParticlesFollowTheNodeAndWorldOnesStay) {
    system->Shape().type = ParticleShapeType::Point;
    system->SetStartSpeed(0);
    system->SetStartSize(1);
    system->Emit(1);
    node->SetPosition({3, 0, 0});
    EXPECT_NEAR(system->GetBounds().center.x, 3, 1e-4f) << "local: carried along";
    // With a single particle the bounds are as wide as that particle, here its start size of 1.
    EXPECT_NEAR(system->GetBounds().size.x, 1, 1e-4f);

    // Changing the space converts the stored position from local 0 to world 3, so the particle
    // does not jump.
    system->SetSimulationSpace(ParticleSimulationSpace::World);
    EXPECT_NEAR(Live()[0].position.x, 3, 1e-4f) << "switching keeps it where it is";
    node->SetPosition({-2, 0, 0});
    EXPECT_NEAR(system->GetBounds().center.x, 3, 1e-4f) << "world: left behind";
    system->Emit(1);
    EXPECT_NEAR(Live()[1].position.x, -2, 1e-4f) << "new ones start at the node";
    system->Clear();
    // With no particles the bounds shrink to a point at the node instead of keeping the last
    // extent.
    EXPECT_NEAR(system->GetBounds().center.x, -2, 1e-4f);
    EXPECT_EQ(system->GetBounds().size, Vector3());
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheirCurvesOverALifetime) {
    system->Shape().type = ParticleShapeType::Point;
    system->SetStartSpeed(0);
    system->SetStartLifetime(2);
    system->SetStartSize(4);
    system->SetStartColor({1, 0.5f, 0, 1});
    system->Emit(1);
    const Particle& particle = system->Particles()[0];
    EXPECT_EQ(system->CurrentColor(particle), Color(1, 0.5f, 0, 1)) << "white by default";
    EXPECT_FLOAT_EQ(system->CurrentSize(particle), 4) << "no curve keeps the size";

    Gradient fade;
    // Colour keys come first, then alpha keys as pairs of alpha and time: opaque at 0, clear at 1.
    fade.SetKeys({{Color::White(), 0}}, {{1, 0}, {0, 1}});
    system->SetColorOverLifetime(fade);
    system->SetSizeOverLifetime(AnimationCurve::Linear(0, 1, 1, 0.5f));
    system->Simulate(1);
    // Fetched anew after the step, so the test does not depend on the particle staying at the same
    // address.
    const Particle& older = system->Particles()[0];
    EXPECT_NEAR(system->CurrentColor(older).a, 0.5f, 1e-4f) << "half its life gone";
    EXPECT_NEAR(system->CurrentColor(older).g, 0.5f, 1e-4f);
    // Halfway from 1 to 0.5 the curve gives 0.75, times the start size of 4. The bounds below
    // follow this current size, not the start size.
    EXPECT_NEAR(system->CurrentSize(older), 3, 1e-4f);
    EXPECT_NEAR(system->GetBounds().size.x, 3, 1e-4f);
    EXPECT_EQ(older.startColor, Color(1, 0.5f, 0, 1)) << "the start colour itself stays";
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearingEndsPlay) {
    system->SetRateOverTime(8);
    system->Play();
    system->Simulate(0.5f);
    ASSERT_EQ(system->ParticleCount(), 4);
    system->Stop();
    system->Simulate(0.5f);
    EXPECT_EQ(system->ParticleCount(), 4) << "no more emitted, the live ones stay";
    // A plain Stop leaves the system playing for as long as particles live; only emission has
    // ended.
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_FALSE(system->IsEmitting());
    system->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, PlaybackTimeRunsThroughTheCycle) {
    system->SetDuration(1);
    system->SetLooping(false);
    system->Play();
    Run(0.75f, 0.25f);
    EXPECT_FLOAT_EQ(system->Time(), 0.75f);
    // This makes 1.25 seconds in all, past the cycle of 1, so the time is held at 1.
    Run(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(system->Time(), 1) << "held at the end without looping";
    EXPECT_FALSE(system->IsEmitting());
    system->SetLooping(true);
    system->Stop();
    system->Play();
    // The same 1.25 seconds with looping on run 0.25 into the second cycle.
    Run(1.25f, 0.25f);
    EXPECT_FLOAT_EQ(system->Time(), 0.25f) << "looping wraps";
    system->SetTime(0.5f);
    EXPECT_FLOAT_EQ(system->Time(), 0.5f);
}

}  // namespace
}  // namespace Engine
