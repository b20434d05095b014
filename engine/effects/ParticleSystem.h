#pragma once
// Emits small textured quads from an authored shape and moves them each frame
// (speed, gravity) until their lifetime ends. Emission runs in cycles of
// `_duration` seconds: a steady rate plus bursts at set times. Every random
// choice comes from the system's own generator, seeded by `_randomSeed` each
// time it starts playing, so a given seed always makes the same particles.
//   ps->SetBurstCount(0, 40);  ps->Play();
//   std::vector<Particle> live(ps->ParticleCount());  ps->GetParticles(live);
// Particles are drawn in the world pass, as the sprite or, without one, as a
// soft round dot.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/effects/WorldRenderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

// Local: particles live in the node's space and follow it. World: they stay
// where they were emitted when the node moves.
enum class ParticleSimulationSpace { Local, World };

// Point: from the origin in every direction. Circle: from inside the circle,
// straight outwards. Box: from inside the box, along the node's up axis.
// Cone: from a line `radius` long each way along x, within `angle` degrees of up.
enum class ParticleShapeType { Point, Circle, Box, Cone };

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// One live particle, in the system's simulation space.
struct Particle {
    Vector3 position;
    Vector3 velocity;  // units per second
    float startLifetime = 0;
    float remainingLifetime = 0;  // a particle whose remaining lifetime reaches 0 is gone
    Color startColor = Color::White();
    float startSize = 1;  // the quad's side in world units
};

struct ParticleBurst {
    ENGINE_RECORD(ParticleBurst, void)
    static void DescribeFields(Fields<ParticleBurst>& fields);
    float time = 0;  // seconds into each cycle
    int count = 30;
    int cycles = 1;  // how many times it fires in a cycle, `interval` apart
    float interval = 0.01f;
};

struct ParticleShape {
    ENGINE_RECORD(ParticleShape, void)
    static void DescribeFields(Fields<ParticleShape>& fields);
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1;
    Vector2 size{1, 1};  // box
    float angle = 25;    // cone: degrees either side of up
};

// A small seedable generator (SplitMix64), the same on every platform.
class ParticleRandom {
public:
    explicit ParticleRandom(uint64_t seed = 0) : _state(seed) {}
    uint32_t Next();
    // 0 ≤ value < 1.
    float Value();
    float Range(float min, float max) { return min + (max - min) * Value(); }

private:
    uint64_t _state;
};

class ParticleSystem : public WorldRenderer {
    ENGINE_TYPE(ParticleSystem, WorldRenderer)

public:
    static constexpr float GRAVITY = 9.81f;

    static void DescribeFields(Fields<ParticleSystem>& fields);

    // --- playing
    // Starts a new cycle at time 0 unless it is already emitting (live particles stay).
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every live particle.
    void Clear();
    // Emits `count` particles now (as many as fit under the maximum).
    void Emit(int count);
    // Advances by `seconds`: ages and moves the live particles, then emits. The
    // scene calls it every frame with the frame's delta.
    void Simulate(float seconds);
    // Emitting or with live particles.
    bool IsPlaying() const { return _isPlaying; }
    bool IsEmitting() const { return _isEmitting; }
    // Seconds into the current cycle (0 ≤ time ≤ duration).
    float Time() const { return _time; }
    void SetTime(float seconds);

    // --- the particles
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // Copies the live particles into `destination`, as many as fit; returns how many.
    int GetParticles(std::span<Particle> destination) const;
    // Replaces the live particles by the first `count` of `source` (all when
    // negative), at most MaxParticles; those with no remaining lifetime are dropped.
    void SetParticles(std::span<const Particle> source, int count = -1);
    std::span<const Particle> Particles() const { return _particles; }

    // --- authored settings
    float Duration() const { return _duration; }
    void SetDuration(float seconds);
    bool Looping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    float StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float seconds) { _startLifetime = seconds; }
    float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float speed) { _startSpeed = speed; }
    float StartSize() const { return _startSize; }
    void SetStartSize(float size) { _startSize = size; }
    Color StartColor() const { return _startColor; }
    void SetStartColor(Color color) { _startColor = color; }
    // Multiplies GRAVITY, pulling down the world's y axis.
    float GravityModifier() const { return _gravityModifier; }
    void SetGravityModifier(float modifier) { _gravityModifier = modifier; }
    int MaxParticles() const { return _maxParticles; }
    // Negative counts are taken as 0; live particles above the new maximum are dropped.
    void SetMaxParticles(int count);
    ParticleSimulationSpace SimulationSpace() const { return _simulationSpace; }
    // Live particles are carried over into the new space where they are.
    void SetSimulationSpace(ParticleSimulationSpace space);
    // Particles a second.
    float RateOverTime() const { return _rateOverTime; }
    void SetRateOverTime(float rate) { _rateOverTime = rate; }
    std::vector<ParticleBurst>& Bursts() { return _bursts; }
    // The particle count of burst `index`; throws IndexOutOfRangeError naming the system without it.
    int GetBurstCount(int index) const;
    void SetBurstCount(int index, int count);
    ParticleShape& Shape() { return _shape; }
    Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite) { _sprite = sprite; }
    // Multiplies a particle's start colour as it ages (0 at birth, 1 at the
    // end); white throughout by default.
    const Gradient& ColorOverLifetime() const { return _colorOverLifetime; }
    void SetColorOverLifetime(const Gradient& gradient) { _colorOverLifetime = gradient; }
    // Multiplies a particle's start size as it ages; a curve without keys keeps it.
    const AnimationCurve& SizeOverLifetime() const { return _sizeOverLifetime; }
    void SetSizeOverLifetime(const AnimationCurve& curve) { _sizeOverLifetime = curve; }
    // How a particle looks now: its colour and the side of its quad.
    Color CurrentColor(const Particle& particle) const;
    float CurrentSize(const Particle& particle) const;
    uint32_t RandomSeed() const { return _randomSeed; }
    // Takes effect at the next start of play.
    void SetRandomSeed(uint32_t seed) { _randomSeed = seed; }

    // The box of every live particle's quad; zero-size at the node with none.
    Bounds GetBounds() const override;
    void Render(WorldDrawContext& context) override;

    // The picture drawn without a sprite: a white dot fading out to its edge.
    static const Texture& DefaultParticleTexture();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void EmitOne();
    // Rate and bursts due in [from, to) of the current cycle.
    void EmitBetween(float from, float to);
    // Turns a point of the node's space into the simulation space.
    Vector3 ToSimulationPoint(Vector3 local) const;
    Vector3 ToSimulationDirection(Vector3 local) const;
    Vector3 GravityInSimulationSpace() const;
    Vector3 ToWorld(Vector3 position) const;
    // Half the quad's width and height in world units.
    Vector3 HalfExtents(const Particle& particle) const;
    void RequireBurst(int index) const;

    float _duration = 5;
    bool _looping = true;
    bool _playOnAwake = true;
    float _startLifetime = 5;
    float _startSpeed = 5;
    float _startSize = 1;
    Color _startColor = Color::White();
    float _gravityModifier = 0;
    int _maxParticles = 1000;
    ParticleSimulationSpace _simulationSpace = ParticleSimulationSpace::Local;
    float _rateOverTime = 10;
    std::vector<ParticleBurst> _bursts;
    ParticleShape _shape;
    Ref<Sprite> _sprite;
    Gradient _colorOverLifetime;
    AnimationCurve _sizeOverLifetime;
    uint32_t _randomSeed = 0;

    std::vector<Particle> _particles;
    ParticleRandom _random;
    float _time = 0;
    float _rateCarry = 0;  // the fraction of a particle the rate owes
    bool _isPlaying = false;
    bool _isEmitting = false;
    std::vector<WorldVertex> _vertices;  // reused between frames
    std::vector<int> _indices;
};

}  // namespace Engine

ENGINE_ENUM(Engine::ParticleSimulationSpace, Local, World)
ENGINE_ENUM(Engine::ParticleShapeType, Point, Circle, Box, Cone)
