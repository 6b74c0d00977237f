/*
 * Simulates particles on the CPU. Each update ages, moves and removes the living ones, then emits
 * new ones along the path travelled since the last update, while play() and emit() add theirs at
 * the current position. All of them enter through spawn(), which enforces max_particles. Random
 * directions come from a seed held by each system, so the same creation order and calls repeat the
 * same effect.
 */
#include "engine/render/ParticleSystem.hpp"

#include "engine/math/Quat.hpp"
#include "engine/math/Scalar.hpp"
#include "engine/scene/Fields.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Each system gets its own stream; the order of creation fixes it, so runs repeat.
std::uint32_t next_seed() {
    static std::uint32_t counter = 0;
    // Counting starts at 1 and the multiplier is odd, so the seed is zero only if the counter
    // wraps. Zero would matter: xorshift never leaves it.
    return 0x9E3779B9u * ++counter;
}

} // namespace

void ParticleSystem::describe(Fields& f) {
    // Counts stay well inside what one system can hold and draw.
    constexpr Range count = Range::from(0, 100000);
    f("start_color", start_color)("start_size", start_size, Range::size());
    f("start_speed", start_speed, Range::world())("start_lifetime", start_lifetime, Range::size());
    f("rate", rate, Range::size())("burst", burst, count)("duration", duration, Range::size());
    f("spread", spread, Range::from(0, 180))("gravity", gravity, Range::from(-1000, 1000));
    f("end_size", end_size, Range::size())("max_particles", max_particles, count);
    f("play_on_awake", play_on_awake)("additive", additive);
}

void ParticleSystem::on_enable() {
    world().enlist(*this);
    // Zero means not seeded yet. Enabling again continues the old stream.
    if (seed_ == 0) seed_ = next_seed();
    // Otherwise a system moved while disabled would emit a trail from its old place.
    last_position_ = transform().position();
    if (play_on_awake) play();
}

void ParticleSystem::on_disable() {
    world().delist(*this);
}

void ParticleSystem::play() {
    if (seed_ == 0) seed_ = next_seed();
    // Skipped when already playing, so a restart keeps the stretch still to be filled by the next
    // update.
    if (!playing_) last_position_ = transform().position();
    playing_ = true;
    played_for_ = 0;
    emit(burst);
}

void ParticleSystem::stop() {
    playing_ = false;
    // Drops the unpaid fraction of a particle, so the next play() starts from nothing.
    emit_debt_ = 0;
}

void ParticleSystem::emit(int count) {
    Vec3 at = transform().position();
    for (int i = 0; i < count; ++i)
        spawn(at);
}

void ParticleSystem::update() {
    float dt = delta_time();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the move uses the new speed. Gravity is a multiple
        // of 9.81: at 1, a 0.1 second step takes 0.981 off y.
        p.velocity.y -= gravity * 9.81f * dt;
        p.position += p.velocity * dt;
    }
    // Done before emitting, so the dead make room under max_particles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    Vec3 here = transform().position();
    if (playing_) {
        // Carries fractions between updates: a rate of 30 at 60 updates a second adds 0.5 each
        // time, so one particle comes about every second update.
        emit_debt_ += rate * dt;
        int count = static_cast<int>(emit_debt_);
        emit_debt_ -= static_cast<float>(count);
        // A count of 4 spawns at 1/4, 1/2, 3/4 and the full way, filling the gap a fast mover
        // leaves. At 0 the loop, and its division, is skipped.
        for (int i = 0; i < count; ++i)
            spawn(
                lerp(last_position_, here, static_cast<float>(i + 1) / static_cast<float>(count)));
        played_for_ += dt;
        // A duration of 0 plays until stopped. Particles already alive live on after stop().
        if (duration > 0 && played_for_ >= duration) stop();
    }
    last_position_ = here;
}

void ParticleSystem::spawn(Vec3 at) {
    if (static_cast<int>(particles_.size()) >= max_particles) return;
    Particle p;
    p.position = at;
    p.velocity = transform().rotation() * random_direction() * start_speed;
    p.color = start_color;
    p.size = start_size;
    p.lifetime = std::max(start_lifetime, 1e-3f);
    particles_.push_back(p);
}

float ParticleSystem::random01() {
    // xorshift32: cheap, and the same sequence every run.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The top 24 bits fit a float exactly, so the result can reach 0 but stays below 1.
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

Vec3 ParticleSystem::random_direction() {
    // Uniform over the spherical cap of the cone around +Z.
    float cos_max = std::cos(clamp(spread, 0, 180) * deg_to_rad);
    // Even steps in z cover equal areas of a sphere. A spread of 90 gives z from 0 to 1, half the
    // sphere; 180 gives all of it.
    float z = lerp(1.0f, cos_max, random01());
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    float a = 2 * pi * random01();
    return {r * std::cos(a), r * std::sin(a), z};
}

} // namespace engine
