// Enemi's flight, every physics step: attack steering, the move along the
// nose, the three feelers, the avoidance turn and the turn toward Q.

#include "game/combat/Enemi.hpp"

#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/World.hpp"

namespace game {

namespace {

constexpr float down_length = 15;
constexpr float side_length = 20;
// A feeler's strength grows from 0 at its tip by 1 for every 10 units closer.
constexpr float units_per_degree = 10;

const engine::Vec3 down_feeler{0, -1, 1.5f};
const engine::Vec3 left_feeler{-1, 0, 2};
const engine::Vec3 right_feeler{1, 0, 2};

} // namespace

void Enemi::fixed_update() {
    float dt = delta_time();
    if (atacPlayer && target)
        Q = engine::Quat::look_rotation(target->position() - transform().position());
    transform().translate({0, 0, speed * dt}, engine::Space::Self);
    avoid();
    rotationSpeed = static_cast<float>(rotateDown * rotateRight * rotateLeft);
    transform().set_rotation(engine::lerp(transform().rotation(), Q, dt * rotationSpeed));
}

float Enemi::feel(engine::Vec3 local_direction, float length) const {
    engine::LayerMask seen = feelers ? feelers->meets() : engine::all_layers;
    engine::Vec3 direction = transform().transform_direction(local_direction.normalized());
    auto hit = engine::PhysicsWorld::of(world()).ray_cast(
        transform().position(), direction, length, engine::TriggerHits::Ignore, seen);
    return hit ? hit->distance : -1;
}

void Enemi::avoid() {
    float d = feel(down_feeler, down_length);
    rotateDown = d < 0 ? 1 : 0;
    down = d < 0 ? 0 : (down_length - d) / units_per_degree;
    d = feel(left_feeler, side_length);
    rotateRight = d < 0 ? 1 : 0;
    left = d < 0 ? 0 : (side_length - d) / units_per_degree;
    d = feel(right_feeler, side_length);
    rotateLeft = d < 0 ? 1 : 0;
    right = d < 0 ? 0 : (side_length - d) / units_per_degree;
    transform().rotate({-down, left - right, right - left}, engine::Space::Self);
}

} // namespace game
