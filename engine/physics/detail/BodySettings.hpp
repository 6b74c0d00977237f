#pragma once
// BodySettings: a rigid body's public settings as last handed to Bullet.
//
// apply_settings runs before every physics step and before any velocity or
// force reaches Bullet (forces are filtered by the frozen axes), and does
// nothing while the settings stand. refresh_mass runs whenever the body's
// solid colliders change: it sets mass and inertia, and whether the body is in
// Bullet's world at all (a kinematic body without solids stays out).

#include "engine/math/Vec3.hpp"

namespace engine {

struct BodyEntry;
struct BulletWorld;

struct BodySettings {
    float mass = -1, drag = -1, angular_drag = -1, dt = -1;
    bool use_gravity = false, is_kinematic = false;
    int constraints = -1;
    Vec3 center_of_mass;
    bool operator==(const BodySettings&) const = default;
};

void apply_settings(BulletWorld& bullet, BodyEntry& b, float dt);
void refresh_mass(BulletWorld& bullet, BodyEntry& b);

} // namespace engine
