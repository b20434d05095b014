/*
 * Runs a particle emitter on the CPU: it ages and moves live particles, spawns new ones and builds
 * their quads for the world pass. Update hands the frame's delta to Simulate, which moves what is
 * alive and then walks the emission clock, passing each stretch of a cycle to EmitBetween and on
 * through Emit to EmitOne. Positions and velocities are kept in the simulation space, so spawning
 * converts out of the node's space and drawing goes through ToWorld. Emitting and playing are
 * separate flags, since the last particles outlive the emission. Render and GetBounds share
 * HalfExtents, so the box fits the quads.
 */
#include "engine/effects/ParticleSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/CurveValues.h"
#include "engine/core/Error.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace Engine {

namespace {
// A cycle shorter than this would make Simulate spin; such durations are taken as this.
constexpr float SHORTEST_DURATION = 0.0001f;
// However long a step, no more cycles than this are emitted in it.
constexpr int MOST_CYCLES_A_STEP = 64;

// Turns counter-clockwise in the xy plane: {0, 1} by 90 degrees becomes {-1, 0, 0}.
Vector3 Rotated(Vector2 direction, float degrees) {
    float radians = degrees * Mathf::Deg2Rad;
    float c = std::cos(radians), s = std::sin(radians);
    return {direction.x * c - direction.y * s, direction.x * s + direction.y * c, 0};
}
}  // namespace

// The state moves on by a fixed odd step and only a copy of it is scrambled, so the sequence
// depends on nothing but the seed. The upper half of the mixed value is returned.
uint32_t ParticleRandom::Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

// A 24-bit draw of 8388608 gives 0.5, and the largest, 16777215, gives about 0.99999994.
float ParticleRandom::Value() {
    // 24 bits: every value is exact in a float and stays below 1.
    return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

void ParticleBurst::DescribeFields(Fields<ParticleBurst>& fields) {
    fields.Add<&ParticleBurst::time>("time")
        .Add<&ParticleBurst::count>("count")
        .Add<&ParticleBurst::cycles>("cycles")
        .Add<&ParticleBurst::interval>("interval");
}

void ParticleShape::DescribeFields(Fields<ParticleShape>& fields) {
    fields.Add<&ParticleShape::type>("type")
        .Add<&ParticleShape::radius>("radius")
        .Add<&ParticleShape::size>("size")
        .Add<&ParticleShape::angle>("angle");
}

// Lists the authored settings only. The live particles, clock, carry, generator and play flags are
// run-time state and stay out.
void ParticleSystem::DescribeFields(Fields<ParticleSystem>& fields) {
    fields.Add<&ParticleSystem::_duration>("_duration")
        .Add<&ParticleSystem::_looping>("_looping")
        .Add<&ParticleSystem::_playOnAwake>("_playOnAwake")
        .Add<&ParticleSystem::_startLifetime>("_startLifetime")
        .Add<&ParticleSystem::_startSpeed>("_startSpeed")
        .Add<&ParticleSystem::_startSize>("_startSize")
        .Add<&ParticleSystem::_startColor>("_startColor")
        .Add<&ParticleSystem::_gravityModifier>("_gravityModifier")
        .Add<&ParticleSystem::_maxParticles>("_maxParticles")
        .Add<&ParticleSystem::_simulationSpace>("_simulationSpace")
        .Add<&ParticleSystem::_rateOverTime>("_rateOverTime")
        .Add<&ParticleSystem::_bursts>("_bursts")
        .Add<&ParticleSystem::_shape>("_shape")
        .Add<&ParticleSystem::_sprite>("_sprite")
        .Add<&ParticleSystem::_colorOverLifetime>("_colorOverLifetime")
        .Add<&ParticleSystem::_sizeOverLifetime>("_sizeOverLifetime")
        .Add<&ParticleSystem::_randomSeed>("_randomSeed");
}

// With `_playOnAwake` set, a system that has stopped or run out starts afresh when enabled, while
// one still emitting carries on.
void ParticleSystem::OnEnable() {
    if (_playOnAwake && !_isEmitting) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

// Generator, clock and carry are reset together because each affects what is emitted; keeping one
// would make the same seed give a different run. The clock goes to 0, so a SetTime meant for this
// run has to follow Play.
void ParticleSystem::Play() {
    if (_isEmitting) return;
    _random = ParticleRandom(_randomSeed);
    _time = 0;
    _rateCarry = 0;
    _isEmitting = true;
    _isPlaying = true;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    _isEmitting = false;
    // Clearing comes before the empty check, so this mode ends playing at once. Otherwise Simulate
    // ends it when the last particle dies.
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
    if (_particles.empty()) _isPlaying = false;
}

// Leaves the clock and flags alone, so a system that is emitting goes on filling up again.
void ParticleSystem::Clear() {
    _particles.clear();
}

// Also works on a stopped system: `_isPlaying` is raised so that Simulate moves the new particles,
// but steady emission stays off.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && ParticleCount() < _maxParticles; ++i) EmitOne();
    if (!_particles.empty()) _isPlaying = true;
}

void ParticleSystem::Simulate(float seconds) {
    // The negated test turns away NaN along with zero and negative steps.
    if (!_isPlaying || !(seconds > 0)) return;
    Vector3 gravity = GravityInSimulationSpace();
    for (Particle& particle : _particles) {
        particle.remainingLifetime -= seconds;
        // Velocity changes before position, so the new speed already counts in this step: from
        // rest, with gravity at -9.81 and a step of 0.1, velocity becomes -0.981 and the particle
        // moves -0.0981.
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
    // Done before emission, so places freed by the dead can be filled in the same step. New
    // particles keep their full lifetime and first move in the next step.
    std::erase_if(_particles, [](const Particle& particle) { return particle.remainingLifetime <= 0; });

    // Applied here too, because a duration read in through DescribeFields need not have passed
    // SetDuration.
    float duration = std::max(_duration, SHORTEST_DURATION);
    float left = seconds;
    // Splits the step at cycle ends. With a duration of 5, the clock at 4.9 and a step of 0.3, a
    // looping system emits for the last 0.1, then for 0.2 of the next cycle. Time left over after
    // the cycle limit is dropped.
    for (int cycle = 0; _isEmitting && left > 0 && cycle < MOST_CYCLES_A_STEP; ++cycle) {
        float step = std::min(left, duration - _time);
        EmitBetween(_time, _time + step);
        _time += step;
        left -= step;
        if (_time >= duration) {
            if (_looping) {
                // Back to exactly 0, so bursts set at time 0 fire again in the new cycle.
                _time = 0;
            } else {
                _time = duration;
                _isEmitting = false;
            }
        }
    }
    // Reached after emission has ended by itself or by Stop, once the last particle has died.
    if (!_isEmitting && _particles.empty()) _isPlaying = false;
}

void ParticleSystem::EmitBetween(float from, float to) {
    // Fractions carry over between steps: at a rate of 10, a step of 0.25 owes 2.5, emits 2 and
    // keeps 0.5, and the next one owes 3. Particles refused because the maximum is reached are not
    // owed later.
    _rateCarry += std::max(_rateOverTime, 0.0f) * (to - from);
    int due = static_cast<int>(std::floor(_rateCarry));
    _rateCarry -= static_cast<float>(due);
    Emit(due);
    for (const ParticleBurst& burst : _bursts) {
        for (int cycle = 0; cycle < burst.cycles; ++cycle) {
            // A burst at time 1 with 3 cycles and an interval of 0.5 fires at 1, 1.5 and 2.
            float at = burst.time + static_cast<float>(cycle) * std::max(burst.interval, 0.0f);
            // The range leaves out its end, so a burst on the border of two steps fires once, in
            // the later one. One set at or beyond the duration does not fire.
            if (at >= from && at < to) Emit(burst.count);
        }
    }
}

// Moves only the clock: nothing is emitted or aged for the time skipped, and bursts jumped over do
// not fire.
void ParticleSystem::SetTime(float seconds) {
    _time = Mathf::Clamp(seconds, 0, std::max(_duration, SHORTEST_DURATION));
}

void ParticleSystem::SetDuration(float seconds) {
    _duration = std::max(seconds, SHORTEST_DURATION);
    // Simulate steps by the duration minus the clock, which would turn negative if the clock were
    // left beyond a shortened cycle.
    _time = std::min(_time, _duration);
}

// Picks a position and direction in the node's space, then converts both. The number and order of
// random draws in each shape decide what a seed produces, so changing them changes existing
// effects.
void ParticleSystem::EmitOne() {
    Vector2 position, direction{0, 1};
    switch (_shape.type) {
        case ParticleShapeType::Point: {
            direction = Vector2(Rotated({0, 1}, _random.Range(0, 360)));
            break;
        }
        case ParticleShapeType::Circle: {
            // The same direction places the particle, so it flies along the line it starts on.
            // With a radius of 2, a draw of 0.25 puts it 1 unit out.
            direction = Vector2(Rotated({0, 1}, _random.Range(0, 360)));
            // The square root spreads them evenly over the disc, not bunched at the centre.
            position = direction * (_shape.radius * std::sqrt(_random.Value()));
            break;
        }
        case ParticleShapeType::Box: {
            // Taking away 0.5 centres the box on the origin. Braces evaluate left to right, so x
            // always gets the first draw.
            position = {(_random.Value() - 0.5f) * _shape.size.x, (_random.Value() - 0.5f) * _shape.size.y};
            break;
        }
        case ParticleShapeType::Cone: {
            // Start and tilt are drawn separately, so a particle at the left end may lean either
            // way.
            position = {_random.Range(-_shape.radius, _shape.radius), 0};
            direction = Vector2(Rotated({0, 1}, _random.Range(-_shape.angle, _shape.angle)));
            break;
        }
    }
    Particle particle;
    particle.position = ToSimulationPoint(position);
    // Speed is applied after the turn, so the node's scale does not change it.
    particle.velocity = ToSimulationDirection(direction) * _startSpeed;
    particle.startLifetime = _startLifetime;
    particle.remainingLifetime = _startLifetime;
    particle.startColor = _startColor;
    particle.startSize = _startSize;
    // With a start lifetime of 0 or less nothing is added, though the random draws are spent.
    if (particle.remainingLifetime > 0) _particles.push_back(particle);
}

// Without a node there is nothing to convert by, and the point is used as it is.
Vector3 ParticleSystem::ToSimulationPoint(Vector3 local) const {
    const Node* node = GetNode();
    return _simulationSpace == ParticleSimulationSpace::World && node ? node->TransformPoint(local) : local;
}

Vector3 ParticleSystem::ToSimulationDirection(Vector3 local) const {
    const Node* node = GetNode();
    // Directions turn with the node but do not stretch with its scale.
    return _simulationSpace == ParticleSimulationSpace::World && node ? node->Rotation() * local : local;
}

// Local particles need the world's down expressed in the node's space. On a node turned 90 degrees
// counter-clockwise it points along local -x, and drawing turns it back to down.
Vector3 ParticleSystem::GravityInSimulationSpace() const {
    Vector3 down{0, -GRAVITY * _gravityModifier, 0};
    const Node* node = GetNode();
    if (_simulationSpace == ParticleSimulationSpace::World || !node) return down;
    return node->Rotation().Inverse() * down;
}

Vector3 ParticleSystem::ToWorld(Vector3 position) const {
    const Node* node = GetNode();
    return _simulationSpace == ParticleSimulationSpace::Local && node ? node->TransformPoint(position)
                                                                      : position;
}

// Entries beyond the returned count are left untouched.
int ParticleSystem::GetParticles(std::span<Particle> destination) const {
    size_t count = std::min(destination.size(), _particles.size());
    std::copy_n(_particles.begin(), count, destination.begin());
    return static_cast<int>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> source, int count) {
    // From 10 particles, a count of 4 takes 4 and -1 takes all 10; a maximum of 3 then cuts either
    // to 3.
    size_t taken = count < 0 ? source.size() : std::min(source.size(), static_cast<size_t>(count));
    taken = std::min(taken, static_cast<size_t>(_maxParticles));
    // The live list is emptied before `source` is read, so `source` must be separate storage, such
    // as a vector filled by GetParticles.
    _particles.clear();
    for (size_t i = 0; i < taken; ++i) {
        if (source[i].remainingLifetime > 0) _particles.push_back(source[i]);
    }
    if (!_particles.empty()) _isPlaying = true;
}

void ParticleSystem::SetMaxParticles(int count) {
    _maxParticles = std::max(count, 0);
    // Cuts from the end of the list, where Emit adds, so the particles emitted earlier stay.
    if (ParticleCount() > _maxParticles) _particles.resize(static_cast<size_t>(_maxParticles));
}

void ParticleSystem::SetSimulationSpace(ParticleSimulationSpace space) {
    if (space == _simulationSpace) return;
    const Node* node = GetNode();
    if (node) {
        bool toWorld = space == ParticleSimulationSpace::World;
        // Velocities only turn while positions take the whole matrix, scale included, matching how
        // EmitOne converts new particles.
        Quaternion turn = toWorld ? node->Rotation() : node->Rotation().Inverse();
        Matrix4x4 move = toWorld ? node->LocalToWorldMatrix() : node->WorldToLocalMatrix();
        for (Particle& particle : _particles) {
            particle.position = move.MultiplyPoint(particle.position);
            particle.velocity = turn * particle.velocity;
        }
    }
    _simulationSpace = space;
}

// Called before each indexed access, so a bad index throws and never reaches the vector.
void ParticleSystem::RequireBurst(int index) const {
    if (index < 0 || index >= static_cast<int>(_bursts.size())) {
        throw IndexOutOfRangeError(fmt::format("Particle system {} has no burst {} (it has {})",
                                               GetNode() ? GetNode()->Path() : Name(), index,
                                               _bursts.size()));
    }
}

int ParticleSystem::GetBurstCount(int index) const {
    RequireBurst(index);
    return _bursts[static_cast<size_t>(index)].count;
}

void ParticleSystem::SetBurstCount(int index, int count) {
    RequireBurst(index);
    _bursts[static_cast<size_t>(index)].count = std::max(count, 0);
}

namespace {
// Goes from 0 at birth to 1 at the end: 4 seconds remaining of 5 gives 0.2. The clamp covers
// particles passed to SetParticles with more time remaining than they started with.
float Age(const Particle& particle) {
    return particle.startLifetime > 0
               ? Mathf::Clamp01(1 - particle.remainingLifetime / particle.startLifetime)
               : 0;
}
}  // namespace

Color ParticleSystem::CurrentColor(const Particle& particle) const {
    return particle.startColor * _colorOverLifetime.Evaluate(Age(particle));
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
    if (_sizeOverLifetime.Length() == 0) return particle.startSize;
    return particle.startSize * _sizeOverLifetime.Evaluate(Age(particle));
}

Vector3 ParticleSystem::HalfExtents(const Particle& particle) const {
    const Node* node = GetNode();
    // Local particles grow with the node's scale; world ones keep their authored size.
    Vector3 scale =
        _simulationSpace == ParticleSimulationSpace::Local && node ? node->LossyScale() : Vector3::One();
    float half = CurrentSize(particle) * 0.5f;
    // A mirrored node has a negative scale; the absolute value keeps left and right corners in
    // order. A size of 2 under an x scale of -3 gives a half width of 3.
    return {half * std::fabs(scale.x), half * std::fabs(scale.y), 0};
}

Bounds ParticleSystem::GetBounds() const {
    const Node* node = GetNode();
    if (_particles.empty()) return {node ? node->Position() : Vector3(), {}};
    Vector3 first = ToWorld(_particles.front().position);
    // Starts at a particle, not at the origin, which would otherwise be pulled into the box.
    Bounds bounds{first, {}};
    for (const Particle& particle : _particles) {
        Vector3 centre = ToWorld(particle.position);
        Vector3 half = HalfExtents(particle);
        bounds.Encapsulate(centre - half);
        bounds.Encapsulate(centre + half);
    }
    return bounds;
}

// Built on the first call and shared by the systems that need it.
const Texture& ParticleSystem::DefaultParticleTexture() {
    static const std::unique_ptr<Texture> dot = [] {
        constexpr int SIZE = 32;
        auto texture = std::make_unique<Texture>(SIZE, SIZE);
        texture->SetName("Default-Particle");
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                // Maps pixel centres to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875, so
                // the dot is symmetric.
                float dx = (static_cast<float>(x) + 0.5f) / (SIZE / 2.0f) - 1;
                float dy = (static_cast<float>(y) + 0.5f) / (SIZE / 2.0f) - 1;
                // Falls from 1 at the centre to 0 at the rim; the clamp keeps the corners, which
                // lie further out, fully transparent.
                float fade = Mathf::Clamp01(1 - std::sqrt(dx * dx + dy * dy));
                // A smooth shoulder: bright in the middle, no hard rim.
                float alpha = fade * fade * (3 - 2 * fade);
                texture->SetPixel(x, y, Color32::FromColor({1, 1, 1, alpha}));
            }
        }
        texture->Apply();
        return texture;
    }();
    return *dot;
}

void ParticleSystem::Render(WorldDrawContext& context) {
    if (_particles.empty()) return;
    const Sprite* sprite = _sprite.Get();
    const Texture* texture = sprite ? sprite->GetTexture() : nullptr;
    Rect uv = texture ? sprite->UvRect() : Rect(0, 0, 1, 1);
    // A sprite that has no texture ends up here too, with the full 0 to 1 range chosen above.
    if (!texture) texture = &DefaultParticleTexture();
    // Clearing keeps the capacity, so a steady particle count needs no new memory each frame.
    _vertices.clear();
    _indices.clear();
    for (const Particle& particle : _particles) {
        Vector3 centre = ToWorld(particle.position);
        Vector3 half = HalfExtents(particle);
        float halfWidth = half.x, halfHeight = half.y;
        Color32 color = Color32::FromColor(CurrentColor(particle));
        int first = static_cast<int>(_vertices.size());
        // The corners run bottom left, top left, top right, bottom right. Offsets are along the
        // world's x and y, so quads do not turn with the node.
        _vertices.push_back({centre + Vector3(-halfWidth, -halfHeight, 0), color, {uv.xMin(), uv.yMin()}});
        _vertices.push_back({centre + Vector3(-halfWidth, halfHeight, 0), color, {uv.xMin(), uv.yMax()}});
        _vertices.push_back({centre + Vector3(halfWidth, halfHeight, 0), color, {uv.xMax(), uv.yMax()}});
        _vertices.push_back({centre + Vector3(halfWidth, -halfHeight, 0), color, {uv.xMax(), uv.yMin()}});
        // Two triangles share the diagonal; the second particle's indices are 4, 5, 6, 6, 7, 4.
        _indices.insert(_indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
    // One submission covers the whole system, since its particles share a texture and material.
    context.Submit(SharedMaterial(), texture, _vertices, _indices);
}

}  // namespace Engine
